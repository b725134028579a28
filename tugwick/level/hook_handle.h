// The handle of a hook: the tap target on the handle layer, and the pull direction (its up axis).
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/data/event.h"

namespace Tugwick {

class HookController;

class HookHandle : public engine::Component {
 public:
  engine::Handle<HookController> _hookController;
  engine::Handle<engine::SphereCollider> _collider;  // the tap target
  engine::Handle<engine::CapsuleCollider> _additionalCollider;
  // Carried for authoring; not used by the game.
  engine::Handle<engine::Transform> _raycastPointer, _rightBound, _upBound;
  engine::Handle<engine::Transform> _tweenObject;
  engine::Handle<engine::GameObject> _trail;
  Event<> OnHadleActivate;

  HookController* GetHookController() const;
  // The handle's up axis in world space.
  engine::Vector3 GetMoveOutDirection() const;

  static void Describe(engine::Fields<HookHandle>& f);

 protected:
  void Awake() override;
};

}  // namespace Tugwick
