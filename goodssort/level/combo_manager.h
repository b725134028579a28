// The combo count and its time window.
#pragma once

#include "engine/scene/fields.h"
#include "framework/mono_singleton.h"

namespace UI {

// The combo count and its time window: each clear inside the window of the last one counts up and
// is worth one star more; each further window is 5% shorter.
class ComboManager : public Utilities::MonoSingleton<ComboManager> {
 public:
  float comboTime = 0;
  int comboAmount = 0;
  float timer = 0;
  bool isTiming = false;
  float baseComboTime = 12;
  float timerRate = 0.95f;

  void StartTimer();
  void HandleTimer(float timeForCombo);
  void StopTimer();

  static void Describe(engine::Fields<ComboManager>& f) {
    f.Field("baseComboTime", &ComboManager::baseComboTime).Field("timerRate", &ComboManager::timerRate);
  }

 protected:
  void Awake() override { ClaimSingleton(); }
  void Update() override;
};

}  // namespace UI
