// The vibration switch of the menu, and the light vibration on each cleared triple while it is on.
#pragma once

#include "framework/mono_singleton.h"

namespace GamePlay::Vibration {

class VibrationManager : public Utilities::MonoSingleton<VibrationManager> {
 public:
  bool canVibrate = true;
  void ToggleVibration() { canVibrate = !canVibrate; }

 protected:
  void Awake() override;
};

}  // namespace GamePlay::Vibration

namespace GoodsSort {

// A light vibration through the engine's haptics, only while the switch is on (no switch: on).
void VibrateOnClear();

}  // namespace GoodsSort
