/*
 * Shows one of two renderers by switching their game objects, and keeps the target pin on the
 * object of the look chosen last. Awake registers with the hook controller first and then applies
 * the default look.
 */
#include "tugwick/level/hook_pin_target_switcher.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_part.h"
#include "tugwick/level/ice_block.h"

namespace Tugwick {

void HookPinTargetSwitcher::Awake() {
  if (_hookController) _hookController->AddTargetSwitcher(this);
  SwitchToDefault();
}

// Each renderer is checked on its own, so a hook that has just one of them still switches that
// one. The activeSelf tests skip SetActive when the state is already right.
void HookPinTargetSwitcher::SwitchToDefault() {
  if (_defaultRenderer && !_defaultRenderer->gameObject()->activeSelf())
    _defaultRenderer->gameObject()->SetActive(true);
  if (_starRenderer && _starRenderer->gameObject()->activeSelf()) _starRenderer->gameObject()->SetActive(false);
  _targetPin = _defaultRenderer ? _defaultRenderer->gameObject() : nullptr;
}

void HookPinTargetSwitcher::SwitchToStar() {
  if (_starRenderer && !_starRenderer->gameObject()->activeSelf()) _starRenderer->gameObject()->SetActive(true);
  if (_defaultRenderer && _defaultRenderer->gameObject()->activeSelf())
    _defaultRenderer->gameObject()->SetActive(false);
  _targetPin = _starRenderer ? _starRenderer->gameObject() : nullptr;
}

// The target pin is not described here, because Awake sets it anew.
void HookPinTargetSwitcher::Describe(engine::Fields<HookPinTargetSwitcher>& f) {
  f.Field("_hookController", &HookPinTargetSwitcher::_hookController)
      .Field("_defaultRenderer", &HookPinTargetSwitcher::_defaultRenderer)
      .Field("_starRenderer", &HookPinTargetSwitcher::_starRenderer)
      .Field("_default", &HookPinTargetSwitcher::_default)
      .Field("_isTarget", &HookPinTargetSwitcher::_isTarget);
}

}  // namespace Tugwick
