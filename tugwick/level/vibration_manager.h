// A light vibration at most once per VIBRATION_INTERVAL, when the vibration switch is on.
#pragma once

#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace Tugwick {

class VibrationManager : public engine::Component {
 public:
  static constexpr double VIBRATION_INTERVAL = 0.2;
  engine::WallTime lastVibration = engine::WallTime::min();

  static VibrationManager* Instance();
  void TryPlayLight();
  bool CanPlayVibrationAndUpdateLastTimeWhenRetTrue();

 protected:
  void Awake() override;
};

}  // namespace Tugwick
