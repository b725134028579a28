/*
 * Turns trigger contacts between hook parts into game rules: the moving hook is sent back, and the
 * hook it touched flashes and loses a stage of ice if frozen.
 */
#include "tugwick/level/hook_part.h"

#include "engine/scene/game_object.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/ice_block.h"

using Tugwick::HookController;

// The method has the same name as the class, so inside HookPart the type must be written with its
// namespace.
Tugwick::HookController* HookPart::HookController() const { return _hookController.get(); }

void HookPart::Describe(engine::Fields<HookPart>& f) {
  f.Field("_hookController", &HookPart::_hookController).Field("_isIce", &HookPart::_isIce);
}

static HookPart* PartOf(engine::Collider& c) { return c.gameObject()->GetComponent<HookPart>(); }

void HookPart::OnTriggerEnter(engine::Collider& other) { OnContactBegin(PartOf(other)); }
void HookPart::OnTriggerStay(engine::Collider& other) { OnContactStay(PartOf(other)); }

void HookPart::OnContactBegin(HookPart* otherPart) {
  Tugwick::HookController* mine = _hookController.get();
  if (!mine || !mine->IsMoving) return;
  if (!otherPart) return;
  Tugwick::HookController* other = otherPart->HookController();
  if (!other || other == mine) return;
  if (other->IsFrozen()) {
    // Breaking the ice does not let the pull through; the moving hook still goes back below.
    other->BreakIce();
  } else if (otherPart->IsIce()) {
    return;  // ice whose hook is free lets hooks through
  }
  other->PlayErrorColorTransition();
  mine->BackwardMoveOut();
}

void HookPart::OnContactStay(HookPart* otherPart) {
  Tugwick::HookController* mine = _hookController.get();
  if (!mine || !mine->IsMoving || !otherPart) return;
  Tugwick::HookController* other = otherPart->HookController();
  // Covers a pull that starts while already touching frozen ice. Touching a free hook is ignored
  // here, or close neighbours could not be pulled apart.
  if (!other || other == mine || !other->IsFrozen()) return;
  other->BreakIce();
  other->PlayErrorColorTransition();
  mine->BackwardMoveOut();
}
