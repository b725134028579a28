#include "goodssort/ui/bottom_panel.h"

#include "goodssort/audio_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/level/prop_manager.h"
#include "goodssort/time_manager.h"
#include "goodssort/ui/level_ui_manager.h"

namespace UI {

using GamePlay::Player;
using GamePlay::Time::TimeManager;

void BottomPanel::Start() {
  SetHintText();
  SetFrozenText();
  SetMagicText();
  SetRefershText();
}

void BottomPanel::SetAmountText(std::string& text, int amount, bool& free) {
  text = std::to_string(amount);
  if (amount == 0) free = true;
}
void BottomPanel::SetHintText() { SetAmountText(hintAmountText, Player::Instance()->hintAmount, hintFree); }
void BottomPanel::SetFrozenText() { SetAmountText(frozenAmountText, Player::Instance()->frozenAmount, frozenFree); }
void BottomPanel::SetMagicText() { SetAmountText(magicAmountText, Player::Instance()->magicWandAmount, magicFree); }
void BottomPanel::SetRefershText() { SetAmountText(refreshText, Player::Instance()->refreshAmount, refreshFree); }

void BottomPanel::ShowBuyPanel(const char* prop, int price, const char* description) {
  buyPanelRequest = prop;
  buyPanelPrice = price;
  buyPanelDescription = description;
  if (auto* ui = LevelUIManager::Instance()) ui->ShowUI(ui->propPanel.get(), true);
}

void BottomPanel::ClickHint() {
  Player* p = Player::Instance();
  if (p->hintAmount <= 0) {
    ShowBuyPanel("hint", 400, "使用消除道具，可以消除一组货物");
  } else {
    p->AddHint(-1);
    GamePlay::Prop::PropManager::Instance()->Hint();
    if (p->hintAmount == 0) hintFree = true;
  }
  SetHintText();
}

void BottomPanel::ClickFroze() {
  auto* tm = TimeManager::Instance();
  if (tm && tm->timePause) return;
  Player* p = Player::Instance();
  if (p->frozenAmount <= 0) {
    ShowBuyPanel("freeze", 300, "使用冰冻道具，时间静止20秒");
  } else {
    p->AddFrozen(-1);
    GamePlay::Prop::PropManager::Instance()->Froze();
    if (p->frozenAmount == 0) frozenFree = true;
  }
  SetFrozenText();
}

void BottomPanel::ClickMagic() {
  Player* p = Player::Instance();
  if (p->magicWandAmount <= 0) {
    ShowBuyPanel("magic", 500, "使用魔术棒可以转化出更多同类货物");
  } else {
    p->AddMagic(-1);
    GamePlay::Prop::PropManager::Instance()->Magic();
    if (p->magicWandAmount == 0) magicFree = true;
    if (auto* am = Audio::AudioManager::Instance()) am->PlaySound(am->upgrade);
  }
  SetMagicText();
}

void BottomPanel::ClickRefresh() {
  // A second press while a refresh runs would spend a unit twice: it is refused.
  if (refreshRunning_) return;
  Player* p = Player::Instance();
  if (p->refreshAmount <= 0) {
    ShowBuyPanel("refresh", 700, "使用刷新道具，可以重排货物摆放");
    SetRefershText();
    return;
  }
  if (auto* am = Audio::AudioManager::Instance()) am->PlaySound(am->upgrade);
  StartCoroutine(RefreshIE());
  SetRefershText();
}

engine::Routine BottomPanel::RefreshIE() {
  refreshRunning_ = true;
  GamePlay::Prop::PropManager::Instance()->DoRefreshAnim(engine::Vector3::zero(), false);
  co_await LevelUIManager::Instance()->ShowHintIE("使用刷新成功!");
  Player* p = Player::Instance();
  p->AddRefresh(-1);
  GamePlay::Prop::PropManager::Instance()->Refresh();
  if (p->refreshAmount == 0) refreshFree = true;
  SetRefershText();
  refreshRunning_ = false;
}

}  // namespace UI
