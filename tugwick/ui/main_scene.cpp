/*
 * Runs the menu. Start wires whichever buttons are assigned. The two mode buttons leave a strategy
 * and a configuration in GameController's static slots and then load a scene, which is how the
 * choice reaches the level. The other buttons go through OpenMenuPanel, which ties the adverts to
 * the panel's opening and closing.
 */
#include "tugwick/ui/main_scene.h"

#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/ui_manager.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/ui/loading_bar.h"

namespace Tugwick {

void MainScene::Describe(engine::Fields<MainScene>& f) {
  f.Field("challengeModeBtn", &MainScene::challengeModeBtn)
      .Field("levelModeBtn", &MainScene::levelModeBtn)
      .Field("rankingBtn", &MainScene::rankingBtn)
      .Field("shopBtn", &MainScene::shopBtn)
      .Field("settingBtn", &MainScene::settingBtn)
      .Field("shopPanel", &MainScene::shopPanel)
      .Field("settingPanel", &MainScene::settingPanel)
      .Field("recordPanel", &MainScene::recordPanel);
  f.Method("StartLevelMode", &MainScene::StartLevelMode)
      .Method("StartChallangeMode", &MainScene::StartChallangeMode)
      .Method("OpenRanking", &MainScene::OpenRanking);
}

void MainScene::Start() {
  GameAudioManager::HearClicksIn(this);
  // The listeners hold a handle instead of a bare this and test it on each click, so a click that
  // comes after the menu is destroyed does nothing.
  engine::Handle<MainScene> self(this);
  if (levelModeBtn)
    levelModeBtn->onClick.AddListener([self] {
      if (self) self->StartLevelMode();
    });
  if (challengeModeBtn)
    challengeModeBtn->onClick.AddListener([self] {
      if (self) self->StartChallangeMode();
    });
  if (rankingBtn)
    rankingBtn->onClick.AddListener([self] {
      if (self) self->OpenRanking();
    });
  if (shopBtn)
    shopBtn->onClick.AddListener([self] {
      if (self) self->OpenMenuPanel(self->shopPanel.get());
    });
  if (settingBtn)
    settingBtn->onClick.AddListener([self] {
      if (self) self->OpenMenuPanel(self->settingPanel.get());
    });
  if (auto* audio = GameAudioManager::Instance()) audio->PlayTheme_universe_full();
  // The loading screen persists across scenes, so it would stay over the menu unless hidden here.
  if (LoadingBar* bar = LoadingBar::Instance()) bar->Hide();
}

void MainScene::OpenMenuPanel(GameExtension::UIPanel* panel) {
  GameExtension::UIManager* ui = GameExtension::UIManager::Instance();
  // With no manager or an unassigned panel the click has no effect, adverts included.
  if (!ui || !panel) return;
  auto handler = std::make_shared<GameExtension::PanelEventHandler>();
  engine::Handle<MainScene> self(this);
  handler->onShow.onStart = [self] {
    if (self) self->CloseMainGridAD();
  };
  // Captures nothing, so the banner comes back even if the menu is gone when the closing ends.
  handler->onClose.onEnd = [] { SDKExtension::SDKListener::ShowBanner(); };
  ui->OpenPanel(panel, 0.25f, handler);
}

void MainScene::OpenRanking() { OpenMenuPanel(recordPanel.get()); }

void MainScene::StartLevelMode() {
  GameConfigHolder* holder = GameConfigHolder::Instance();
  // Tested before the static slots are written, so a failed start leaves the earlier strategy and
  // configuration in place.
  if (!holder) {
    engine::Log::Error("MainScene: no GameConfigHolder; level mode cannot start");
    return;
  }
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  // Points into the holder instead of copying, so the holder must outlive every use of the
  // configuration. Both slots are filled before the scene load is requested.
  GameController::gameConfig() = &holder->levelGameConfig;
  engine::SceneManager::LoadScene("LevelGame");
}

void MainScene::StartChallangeMode() {
  GameConfigHolder* holder = GameConfigHolder::Instance();
  if (!holder) {
    engine::Log::Error("MainScene: no GameConfigHolder; challenge mode cannot start");
    return;
  }
  GameController::gameStrategy() = std::make_shared<ChallengeGameStrategy>(holder->challengeConfig);
  GameController::gameConfig() = &holder->challengeConfig;
  engine::SceneManager::LoadScene("ChallengeGame");
}

}  // namespace Tugwick
