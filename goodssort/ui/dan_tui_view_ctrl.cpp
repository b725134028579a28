#include "goodssort/ui/dan_tui_view_ctrl.h"

#include "goodssort/level/level_manager.h"

namespace UI {

void DanTuiViewCtrl::Awake() { amount = Level::LevelManager::danTuiGoodMax; }
void DanTuiViewCtrl::Start() {
  numText = std::to_string(amount);
  progressImage = static_cast<float>(amount) / Level::LevelManager::danTuiGoodMax;
}
void DanTuiViewCtrl::AddAmount(int num) {
  amount += num;
  numText = std::to_string(amount);
}
void DanTuiViewCtrl::SetProgress() { progressImage = static_cast<float>(amount) / Level::LevelManager::danTuiGoodMax; }

}  // namespace UI
