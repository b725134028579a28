// The press target of a whole hook: a box collider on the handle layer fitted around every mesh
// the hook shows (shaft, head, ice), so a press anywhere on the hook picks it, and the nearest hook
// along the ray is the one picked. Its collider takes no part in contacts (ray casts and queries
// only), so it never sends a hook back and costs the physics steps nothing.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/level/hook_controller.h"

namespace Tugwick {

class HookHandle;

class HookPickArea : public engine::Component {
 public:
  engine::Handle<engine::BoxCollider> _collider;
  engine::Handle<HookController> _hookController;

  // Fits the box around the hook's meshes as they stand now (done when the area wakes).
  void Fit();

  // The handle a press on `hit` pulls: the handle itself, or the handle of the hook whose pick
  // area it is; none for anything else.
  static HookHandle* HandleOf(engine::GameObject* hit);

  static void Describe(engine::Fields<HookPickArea>& f) {
    f.Field("_collider", &HookPickArea::_collider).Field("_hookController", &HookPickArea::_hookController);
  }

 protected:
  void Awake() override;
};

}  // namespace Tugwick
