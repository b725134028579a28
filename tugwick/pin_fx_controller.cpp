#include "tugwick/pin_fx_controller.h"

#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "tugwick/hook_controller.h"
#include "tugwick/hook_part.h"
#include "tugwick/ice_block.h"

namespace Tugwick {

void PinFXController::SetTrails(bool on) {
  if (trailParticleSystem) trailParticleSystem->Play();
  for (auto& t : trails)
    if (t) t->emitting = on;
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
