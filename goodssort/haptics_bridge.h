// The vibration switch of the menu, and the light vibration on each cleared triple while it is on.
// The device call goes through one function so the engine's haptics can take it over in one place.
#pragma once

#include "goodssort/mono_singleton.h"

namespace GamePlay::Vibration {

class VibrationManager : public GoodsSort::MonoSingleton<VibrationManager> {
 public:
  bool canVibrate = true;
  void ToggleVibration() { canVibrate = !canVibrate; }

 protected:
  void Awake() override;
};

}  // namespace GamePlay::Vibration

namespace GoodsSort {

// A light vibration, only while the switch is on (no switch in the scene: on).
void VibrateOnClear();
// Light vibrations made in this world (headless record of the device calls).
int LightVibrationCount();

}  // namespace GoodsSort
