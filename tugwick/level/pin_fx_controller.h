// Trail effects of a hook, on while it is pulled.
#pragma once

#include <vector>

#include "engine/render/render.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace Tugwick {

class HookController;

class PinFXController : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> trailParticleSystem;
  std::vector<engine::Handle<engine::TrailRenderer>> trails;
  engine::Handle<HookController> hookController;
  // Carried for the look; not used by the game.
  float blockFXTime = 0;
  float blockFXOutlineThickness = 0;
  bool _isTutorialEnabled = false;

  void EnableTrails() { SetTrails(true); }
  void DisableTrails() { SetTrails(false); }

  static void Describe(engine::Fields<PinFXController>& f);

 private:
  void SetTrails(bool on);
};

}  // namespace Tugwick
