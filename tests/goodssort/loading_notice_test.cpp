// The Goods Sort loading screen: its notice waits for the remote switches and honours audit mode;
// its bar fills while the tables load, runs to its end once they are in, and the screen hides.
#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/scene/game_object.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/ui/loading.h"
#include "resources/app_settings.h"
#include "resources/driving_remote_game_config.h"

namespace {

struct LoadingScreen {
  engine::GameObject* root = engine::GameObject::Create("Loading", nullptr, engine::TransformKind::Rect);
  engine::Image* bar =
      engine::GameObject::Create("Bar", root->transform(), engine::TransformKind::Rect)->AddComponent<engine::Image>();
  engine::Text* notice = engine::GameObject::Create("Notice", root->transform(), engine::TransformKind::Rect)
                             ->AddComponent<engine::Text>();
  GamePlay::Loading* loading = nullptr;
  LoadingScreen() {
    root->SetActive(false);
    bar->type = engine::ImageType::Filled;
    notice->text = "the scene's own text";
    loading = root->AddComponent<GamePlay::Loading>();
    loading->progress = bar;
    loading->authorText = notice;
    root->SetActive(true);
  }
};

}  // namespace

TEST(GoodsSortLoading, TheNoticeWaitsForTheSwitchesAndIsLeftUnsetInAudit) {
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "not audit");
    engine::Harness h;
    LoadingScreen screen;
    h.RunFor(1.0);
    EXPECT_FALSE(screen.notice->gameObject()->activeSelf());  // no switches: never shown
    DrivingRemoteGameConfig switches;
    switches.isAudit = audit;
    DrivingRemoteGameConfig::SetInstance(switches);
    h.RunFor(0.1);
    EXPECT_TRUE(screen.notice->gameObject()->activeSelf());
    EXPECT_EQ(screen.notice->text, audit ? "the scene's own text" : AppSettings::Current().rightsNotice);
  }
}

TEST(GoodsSortLoading, TheBarFillsUntilTheTablesAreInThenRunsToItsEndAndTheScreenHides) {
  engine::Harness h;
  LoadingScreen screen;
  // Nothing loads the tables here: they are in when the test says so.
  auto* data = engine::GameObject::Create("Data")->AddComponent<PlatformSDK::DataManager>();
  h.RunFor(1.5);
  EXPECT_GT(screen.bar->fillAmount, 0.3f) << "on its way over 3 s";
  EXPECT_LT(screen.bar->fillAmount, 0.9f);
  EXPECT_TRUE(screen.root->activeSelf());
  data->isLoadFinished = true;
  h.RunFor(GamePlay::Loading::FINISH_TIME / 2);
  EXPECT_TRUE(screen.root->activeSelf()) << "the bar is still running to its end";
  EXPECT_GT(screen.bar->fillAmount, 0.85f);
  h.RunFor(GamePlay::Loading::FINISH_TIME);
  EXPECT_FLOAT_EQ(screen.bar->fillAmount, 1.0f);
  EXPECT_FALSE(screen.root->activeSelf());
}
