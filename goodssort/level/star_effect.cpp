/*
 * Moves the star with a tween and destroys the component's object on completion. A flight begins
 * either by a call to Fly or, failing that, in Start from the scene's fields; `flying_` keeps
 * Start from launching a second one.
 */
#include "goodssort/level/star_effect.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace GamePlay {

void StarEffect::Describe(engine::Fields<StarEffect>& f) {
  f.Field("starTF", &StarEffect::starTF).Field("targetStarTF", &StarEffect::targetStarTF);
}

void StarEffect::Start() {
  if (!flying_ && targetStarTF) Fly(targetStarTF.get(), flightTime);
}

void StarEffect::Fly(engine::Transform* target, float seconds) {
  flying_ = true;
  targetStarTF = target;
  flightTime = seconds;
  engine::Transform* star = starTF ? starTF.get() : transform();
  // A handle is captured instead of `this`, so the callback does nothing if the object has already
  // gone.
  engine::Handle<engine::GameObject> self = gameObject();
  engine::DOMove(star, target->position(), seconds).SetEase(engine::Ease::InQuad).OnComplete([self] {
    if (self) engine::Destroy(self.get());
  });
}

}  // namespace GamePlay
