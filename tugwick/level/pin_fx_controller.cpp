/*
 * Switches a hook's trail effects on and off, tinting the trails with the hook's own colour just
 * before they begin to emit.
 */
#include "tugwick/level/pin_fx_controller.h"

#include "engine/scene/game_object.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_part.h"
#include "tugwick/level/ice_block.h"

namespace Tugwick {

void PinFXController::SetTrails(bool on) {
  if (trailParticleSystem) trailParticleSystem->Play();
  // The trail takes the hook's colour and fades out behind it.
  const PinColor* color = hookController ? hookController->_pinColor : nullptr;
  for (auto& t : trails) {
    if (!t) continue;
    // Without a hook or a colour the trails still switch, with the colours they had. Switching off
    // leaves the colours alone too.
    if (on && color) {
      engine::Color c = color->PrimaryColor();
      t->startColor = {c.r, c.g, c.b, 0.85f};
      // The same colour at zero alpha, so the trail's end fades instead of shifting towards
      // another hue.
      t->endColor = {c.r, c.g, c.b, 0};
    }
    t->emitting = on;
  }
}

void PinFXController::Describe(engine::Fields<PinFXController>& f) {
  f.Field("trailParticleSystem", &PinFXController::trailParticleSystem)
      .Field("trails", &PinFXController::trails)
      .Field("hookController", &PinFXController::hookController)
      .Field("blockFXTime", &PinFXController::blockFXTime)
      .Field("blockFXOutlineThickness", &PinFXController::blockFXOutlineThickness)
      .Field("_isTutorialEnabled", &PinFXController::_isTutorialEnabled);
}

}  // namespace Tugwick
