// The shipped level scenes with their real screens, on a manual clock: a level of either mode is
// loaded the way the main scene chooses it, and the rewarded videos are answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "framework/ui_manager.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/level/input_controller.h"
#include "tugwick/register_tugwick_types.h"

namespace tugwick_test {

using namespace Tugwick;

// Counts the judgements the screens ask for.
struct CountingJudge : IGameJudgedStrategy {
  int clears = 0, losses = 0;
  void JudgedGame(bool isClear) override { ++(isClear ? clears : losses); }
};

class ScreensTest : public ::testing::Test {
 protected:
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 0.02;
    return o;
  }()};
  // Whether the next rewarded videos are watched to the end; every request is counted.
  bool watchVideos = true;
  int videoRequests = 0;
  std::shared_ptr<CountingJudge> judge = std::make_shared<CountingJudge>();

  // An ad player whose videos are watched to the end or broken off, as the test says.
  class VideoPlayer : public SDKExtension::StubAD {
   public:
    explicit VideoPlayer(ScreensTest& t) : t_(t) {}
    void ShowReward(SDKExtension::Callback reward, SDKExtension::EventHolderPtr) override {
      ++t_.videoRequests;
      if (t_.watchVideos && reward) reward();
    }

   private:
    ScreensTest& t_;
  };

  void SetUp() override {
    RegisterTugwickTypes();
    SDKExtension::SDKListener::Init(std::make_shared<VideoPlayer>(*this));
  }
  engine::PreferenceStore& prefs() { return h.world().System<engine::PreferenceStore>(); }

  GameController* WaitForLevel() {
    GameController* gc = nullptr;
    EXPECT_TRUE(h.RunUntil([&] { return (gc = GameController::Instance()) && gc->IsLevelReady(); }, 10));
    if (gc) gc->SetGameJudgedStrategy(judge);
    return gc;
  }
  // Enters a mode as its menu button does (the main scene first makes the game's holders).
  GameController* PlayLevelMode(int levelIndex) {
    prefs().SetInt("TUGWICK_LAST_LEVEL", levelIndex);
    EXPECT_TRUE(h.LoadScene("MainScene"));
    GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
    GameController::gameConfig() = &GameConfigHolder::Instance()->levelGameConfig;
    h.LoadScene("LevelGame");
    return WaitForLevel();
  }
  GameController* PlayChallenge(bool secondLevel) {
    EXPECT_TRUE(h.LoadScene("MainScene"));
    ChallengeConfig& config = GameConfigHolder::Instance()->challengeConfig;
    auto strategy = std::make_shared<ChallengeGameStrategy>(config);
    if (secondLevel) strategy->SetLevelID(ChallengeGameStrategy::SECOND_LEVEL);
    GameController::gameStrategy() = strategy;
    GameController::gameConfig() = &config;
    h.LoadScene("ChallengeGame");
    return WaitForLevel();
  }

  template <class T = engine::GameObject>
  T* Find(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return go;
    else
      return go ? go->GetComponent<T>() : nullptr;
  }
  std::string TextOf(const std::string& path) {
    auto* t = Find<engine::Text>(path);
    return t ? t->text : "<none>";
  }
  void Click(const std::string& path) {
    if (auto* b = Find<engine::Button>(path)) b->onClick.Invoke();
  }
  // The panel is open: on the panel stack and grown to full size.
  bool IsOpen(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* ui = GameExtension::UIManager::Instance();
    if (!go || !ui || !go->activeInHierarchy() || go->transform()->localScale.get().x < 0.99f) return false;
    for (auto& p : ui->panels)
      if (p && p->gameObject() == go) return true;
    return false;
  }
  int Coins() { return GameDataManager::Instance()->Coin->Get(); }
};

}  // namespace tugwick_test
