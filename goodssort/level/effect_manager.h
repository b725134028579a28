// The magic wand's effect template, and the one way the level's short effects are shown: a copy of
// a template at a world point, gone after a while.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/mono_singleton.h"

namespace Effect {

class EffectManager : public Utilities::MonoSingleton<EffectManager> {
 public:
  engine::Handle<engine::GameObject> magicEffect;

  static void Describe(engine::Fields<EffectManager>& f) { f.Field("magicEffect", &EffectManager::magicEffect); }
};

// A copy of `effect` at `world`, without rotation, destroyed after `seconds`.
void PlayEffect(const engine::GameObject& effect, engine::Vector3 world, float seconds);

}  // namespace Effect
