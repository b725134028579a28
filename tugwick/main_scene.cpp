#include "tugwick/main_scene.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "tugwick/game_audio_manager.h"
#include "tugwick/game_config_holder.h"
#include "tugwick/game_controller.h"
#include "tugwick/ui/loading_bar.h"

namespace Tugwick {

void MainScene::Describe(engine::Fields<MainScene>& f) {
  f.Field("challengeModeBtn", &MainScene::challengeModeBtn)
      .Field("levelModeBtn", &MainScene::levelModeBtn)
      .Field("rankingBtn", &MainScene::rankingBtn)
      .Field("shopBtn", &MainScene::shopBtn)
      .Field("settingBtn", &MainScene::settingBtn);
  f.Method("StartLevelMode", &MainScene::StartLevelMode).Method("StartChallangeMode", &MainScene::StartChallangeMode);
}

void MainScene::Start() {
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
  if (auto* audio = GameAudioManager::Instance()) audio->PlayTheme_universe_full();
  if (LoadingBar* bar = LoadingBar::Instance()) bar->Hide();
}

void MainScene::StartLevelMode() {
  GameConfigHolder* holder = GameConfigHolder::Instance();
  // Leaves before anything is written, so a failed start keeps the earlier strategy and
  // configuration.
  if (!holder) {
    engine::Log::Error("MainScene: no GameConfigHolder; level mode cannot start");
    return;
  }
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  // A plain pointer into the holder: the holder must outlive the level that reads it.
  GameController::gameConfig() = &holder->levelGameConfig;
  engine::SceneManager::LoadScene("LevelGame");
}

void MainScene::StartChallangeMode() {
  GameConfigHolder* holder = GameConfigHolder::Instance();
  if (!holder) {
    engine::Log::Error("MainScene: no GameConfigHolder; challenge mode cannot start");
    return;
  }
  // A new strategy for every start, so no state of an earlier run carries over.
  GameController::gameStrategy() = std::make_shared<ChallengeGameStrategy>(holder->challengeConfig);
  GameController::gameConfig() = &holder->challengeConfig;
  engine::SceneManager::LoadScene("ChallengeGame");
}

}  // namespace Tugwick
