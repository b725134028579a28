/*
 * Starts a counter at danTuiGoodMax and shows it as a number and as a share of that maximum.
 */
#include "goodssort/ui/dan_tui_view_ctrl.h"

#include <string>

#include "goodssort/level/level_manager.h"

namespace UI {

void DanTuiViewCtrl::Awake() { amount = Level::LevelManager::danTuiGoodMax; }
void DanTuiViewCtrl::Start() {
  ShowAmount();
  SetProgress();
}
// Rewrites the number only; the fill changes when SetProgress is called.
void DanTuiViewCtrl::AddAmount(int num) {
  amount += num;
  ShowAmount();
}
void DanTuiViewCtrl::ShowAmount() {
  if (numText) numText->text = std::to_string(amount);
}
void DanTuiViewCtrl::SetProgress() {
  // The cast keeps the fraction: half the maximum gives 0.5.
  if (progressImage) progressImage->fillAmount = static_cast<float>(amount) / Level::LevelManager::danTuiGoodMax;
}

}  // namespace UI
