/*
 * Shows the player what a failed attempt still lacked and turns the buttons into ways on. Awake
 * wires the buttons once, while OnEnable rereads the player and level numbers at each showing.
 * Both continues end in ContinueLevel, which reloads through the scene manager: the gold one pays
 * first, the video one waits for the reward. Restart and home are handed to LevelUIManager, so the
 * rules about lives stay there.
 */
#include "goodssort/ui/fail_panel.h"

#include "ads/sdk_listener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/total_scene_manager.h"
#include "goodssort/ui/level_ui_manager.h"

namespace UI {

using GamePlay::Player;

void FailPanel::Describe(engine::Fields<FailPanel>& f) {
  f.Field("closeBtn", &FailPanel::closeBtn)
      .Field("adBtn", &FailPanel::adBtn)
      .Field("goldBtn", &FailPanel::goldBtn)
      .Field("homeBtn", &FailPanel::homeBtn)
      .Field("progressImage", &FailPanel::progressImage)
      .Field("progressTitleText", &FailPanel::progressTitleText)
      .Field("progressText", &FailPanel::progressText)
      .Field("goldText", &FailPanel::goldText)
      .Field("healthText", &FailPanel::healthText)
      .Field("healthTimeText", &FailPanel::healthTimeText)
      .Field("goldAmount", &FailPanel::goldAmount);
}

void FailPanel::Awake() {
  // The level screen is looked up at the press, not captured here; with none, the press does
  // nothing.
  if (closeBtn)
    closeBtn->onClick.AddListener([] {
      if (auto* ui = LevelUIManager::Instance()) ui->RestartSpendingLife();
    });
  if (homeBtn)
    homeBtn->onClick.AddListener([] {
      if (auto* ui = LevelUIManager::Instance()) ui->PauseLoadMain();
    });
  if (adBtn) adBtn->onClick.AddListener(this, &FailPanel::ContinueWithVideo);
  if (goldBtn) goldBtn->onClick.AddListener(this, &FailPanel::ContinueWithGold);
}

void FailPanel::OnEnable() {
  Player* p = Player::Instance();
  if (!p) return;
  auto* lm = Level::LevelManager::Instance();
  const int cleared = p->levelGoodCleared;
  // The denominator of all three read-outs, so fill, title and label agree.
  const int total = (lm ? lm->totalGoodAmounts : 0) + p->continueGoodAmount;
  if (goldText) goldText->text = std::to_string(p->goldAmount);
  if (healthText) healthText->text = std::to_string(p->health);
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) SetHealthText(tm->HealthTimeText());
  if (progressImage)
    progressImage->fillAmount = total > 0 ? static_cast<float>(cleared) / static_cast<float>(total) : 0.0f;
  // Goods count in threes, each side rounded down by itself: with 90 in all and 31 cleared, 30 -
  // 10 leaves 20 groups, matching the "10/30" written below.
  if (progressTitleText)
    progressTitleText->text = "你只差" + std::to_string(total / 3 - cleared / 3) + "组物品就成功啦";
  if (progressText) progressText->text = std::to_string(cleared / 3) + "/" + std::to_string(total / 3);
  // Too little gold: the button reads as unavailable, and a press does nothing.
  if (goldBtn) goldBtn->interactable = p->goldAmount >= goldAmount;
  Utilities::UEventHandler::OnLeaveLevel();
}

void FailPanel::SetHealthText(const std::string& timeStr) {
  if (healthTimeText) healthTimeText->text = timeStr;
}

void FailPanel::ContinueLevel() {
  if (auto* sm = SceneLoad::TotalSceneManager::Instance()) sm->LoadLevelContinue();
}

// ContinueLevel is static, so the reward callback holds no pointer to this panel.
void FailPanel::ContinueWithVideo() { SDKExtension::SDKListener::ShowReward(&FailPanel::ContinueLevel); }

void FailPanel::ContinueWithGold() {
  Player* p = Player::Instance();
  // Checked again here because the button's state is set only in OnEnable. At a price of 700, 699
  // gold stops here and 700 goes on.
  if (!p || p->goldAmount < goldAmount) return;
  p->AddGold(-goldAmount);
  ContinueLevel();
}

}  // namespace UI
