// Switches a hook between its default look and a star look.
#pragma once

#include "engine/render/render.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace Tugwick {

class HookController;

class HookPinTargetSwitcher : public engine::Component {
 public:
  engine::Handle<HookController> _hookController;
  engine::Handle<engine::MeshRenderer> _defaultRenderer;
  engine::Handle<engine::MeshRenderer> _starRenderer;
  // Derived, not authored: both switch methods set it to the object of the look they choose, or to
  // null when that look has no renderer.
  engine::Handle<engine::GameObject> _targetPin;
  bool _default = true;
  bool _isTarget = false;

  engine::GameObject* TargetPin() const { return _targetPin.get(); }
  void SwitchToDefault();
  void SwitchToStar();

  static void Describe(engine::Fields<HookPinTargetSwitcher>& f);

 protected:
  // Ends on the default look, so TargetPin has its first value from here on.
  void Awake() override;
};

}  // namespace Tugwick
