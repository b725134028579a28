/*
 * Links a tap target to its hook and supplies the pull direction; the link back is set on waking.
 */
#include "tugwick/level/hook_handle.h"

#include "engine/scene/game_object.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_part.h"
#include "tugwick/level/ice_block.h"

namespace Tugwick {

HookController* HookHandle::GetHookController() const { return _hookController.get(); }

// Normalised because PlayMoveOut multiplies it by the pull's distance.
engine::Vector3 HookHandle::GetMoveOutDirection() const { return transform()->up().normalized(); }

void HookHandle::Awake() {
  // The hook learns of its handle here, so hookHandle is empty until this has run.
  if (_hookController) _hookController->hookHandle = this;
  // Set in code, so the layer stored in the level data does not matter.
  gameObject()->layer = 7;  // Const::LAYER_HOOK_HANDLE
}

void HookHandle::Describe(engine::Fields<HookHandle>& f) {
  f.Field("_hookController", &HookHandle::_hookController)
      .Field("_collider", &HookHandle::_collider)
      .Field("_additionalCollider", &HookHandle::_additionalCollider)
      .Field("_raycastPointer", &HookHandle::_raycastPointer)
      .Field("_rightBound", &HookHandle::_rightBound)
      .Field("_upBound", &HookHandle::_upBound)
      .Field("_tweenObject", &HookHandle::_tweenObject)
      .Field("_trail", &HookHandle::_trail);
}

}  // namespace Tugwick
