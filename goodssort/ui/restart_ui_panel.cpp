/*
 * Refreshes the time-out panel whenever it is enabled and wires its buttons once in Awake. Both
 * restart buttons end in ContinueLevel, one directly and one through a reward video, while the
 * close button loads the main scene. The countdown itself lives in TimeManager, and LevelUIManager
 * switches the panels.
 */
#include "goodssort/ui/restart_ui_panel.h"

#include "ads/sdk_listener.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/total_scene_manager.h"
#include "goodssort/ui/level_ui_manager.h"

namespace UI {

using GamePlay::Player;
using GamePlay::Time::TimeManager;

void RestartUIPanel::Describe(engine::Fields<RestartUIPanel>& f) {
  f.Field("goldText", &RestartUIPanel::goldText)
      .Field("healthText", &RestartUIPanel::healthText)
      .Field("healthTimeText", &RestartUIPanel::healthTimeText)
      .Field("restartGoldButton", &RestartUIPanel::restartGoldButton)
      .Field("restartAdButton", &RestartUIPanel::restartAdButton)
      .Field("closeButton", &RestartUIPanel::closeButton);
}

void RestartUIPanel::Awake() {
  if (restartGoldButton) restartGoldButton->onClick.AddListener(&RestartUIPanel::ContinueLevel);
  if (restartAdButton) restartAdButton->onClick.AddListener(this, &RestartUIPanel::ContinueWithVideo);
  if (closeButton)
    closeButton->onClick.AddListener([] {
      if (auto* sm = SceneLoad::TotalSceneManager::Instance()) sm->LoadMain();
    });
}

void RestartUIPanel::OnEnable() {
  if (Player* p = Player::Instance()) {
    if (goldText) goldText->text = std::to_string(p->goldAmount);
    if (healthText) healthText->text = std::to_string(p->health);
  }
  if (auto* tm = TimeManager::Instance()) SetTimeTextText(tm->HealthTimeText());
  if (auto* am = Audio::AudioManager::Instance()) am->PlaySound(am->fail);
  Utilities::UEventHandler::OnLeaveLevel();
}

void RestartUIPanel::SetTimeTextText(const std::string& timeStr) {
  if (healthTimeText) healthTimeText->text = timeStr;
}

// ContinueLevel is handed over as the reward callback; being static, it needs no panel pointer
// that would have to stay valid during the video.
void RestartUIPanel::ContinueWithVideo() { SDKExtension::SDKListener::ShowReward(&RestartUIPanel::ContinueLevel); }

void RestartUIPanel::ContinueLevel() {
  auto* tm = TimeManager::Instance();
  auto* ui = LevelUIManager::Instance();
  // Without both managers nothing changes, so the clock is not extended or resumed without its
  // display following.
  if (!tm || !ui) return;
  tm->isPause = false;
  // Only the minutes grow: a countdown at 0 minutes goes on with 1. This must come before Text()
  // below, or the display would show the old time.
  tm->levelTimeCalculator.minute += EXTRA_MINUTES;
  ui->SetTimeTextText(tm->levelTimeCalculator.Text());
  ui->ShowUI(ui->upperPanel.get(), true);
  if (ui->restartUIPanel) ui->ShowUI(ui->restartUIPanel->gameObject(), false);
}

}  // namespace UI
