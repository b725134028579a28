/*
 * Shows a short-lived effect by copying a template and scheduling its removal; the handle covers a
 * copy that has been destroyed earlier.
 */
#include "goodssort/level/effect_manager.h"

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace Effect {

void PlayEffect(const engine::GameObject& effect, engine::Vector3 world, float seconds) {
  engine::Handle<engine::GameObject> copy = engine::Instantiate(effect, world, engine::Quaternion::identity());
  engine::DOVirtual::DelayedCall(seconds, [copy] {
    if (copy) engine::Destroy(copy.get());
  });
}

}  // namespace Effect
