// The debug panel's level jumps on the shipped Tugwick level scene: what each one stores, and the
// level the restarted scene then shows on its level screen.
#include "debug/sr_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/debug_panel.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/ui/level_ui_manager.h"

namespace {

using Tugwick::GameController;

class SROptionsTest : public ::testing::Test {
 protected:
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 0.02;
    return o;
  }()};
  engine::DebugPanel& panel() { return h.world().System<engine::DebugPanel>(); }
  void SetUp() override {
    RegisterTugwickTypes();
    RegisterDebugTypes();
    SROptions::AddToDebugPanel(h.world());
  }
  int StoredLevel() { return h.world().System<engine::PreferenceStore>().GetInt("TUGWICK_LAST_LEVEL", -1); }
  // Opens level mode at `index` (zero-based) and waits until the level is playable.
  GameController* PlayLevel(int index) {
    // Through the data holder once it lives: its stored value caches what it read.
    if (auto* data = Tugwick::GameDataManager::Instance())
      data->SetLevel(index);
    else
      h.world().System<engine::PreferenceStore>().SetInt("TUGWICK_LAST_LEVEL", index);
    GameController::gameStrategy() = std::make_shared<Tugwick::LevelGameStrategy>();
    EXPECT_TRUE(h.LoadScene("LevelGame"));
    return WaitForLevel();
  }
  GameController* WaitForLevel() {
    GameController* gc = nullptr;
    EXPECT_TRUE(h.RunUntil([&] { return (gc = GameController::Instance()) && gc->IsLevelReady(); }, 10));
    return gc;
  }
  // What the level screen's level label reads.
  std::string ShownLevel() {
    auto* ui = engine::FindObjectOfType<Tugwick::UI::LevelUIManager>();
    return ui && ui->levelIDText ? ui->levelIDText->text : "";
  }
  int LevelCount() { return Tugwick::GameConfigHolder::Instance()->levelGameConfig.LevelCount(); }
};

TEST_F(SROptionsTest, ThePanelShowsTheSixActionsAndTheLevelReadOut) {
  const engine::DebugOptions& options = panel().options().at(0);
  EXPECT_EQ(options.name, "SROptions");
  std::vector<std::string> names;
  for (const engine::DebugAction& a : options.actions) names.push_back(a.name + (a.takesNumber() ? "(id)" : ""));
  EXPECT_EQ(names,
            (std::vector<std::string>{"LastLevel", "NextLevel", "ToLevel1", "ToLevel50", "ToLevel93", "ToLevel(id)"}));
  ASSERT_NE(PlayLevel(6), nullptr);
  const engine::DebugInspector& tugwick = panel().inspectors().at(0);
  engine::Json read = tugwick.read();
  EXPECT_EQ(read["gameStrategy"], "LevelGameStrategy");
  EXPECT_EQ(read["LevelID"], 6);
  EXPECT_EQ(read["TUGWICK_LAST_LEVEL"], 6);
  EXPECT_EQ(read["LevelCount"], LevelCount());
}

TEST_F(SROptionsTest, EachJumpStoresItsLevelAndTheRestartedLevelShowsIt) {
  struct Case {
    int from;  // zero-based level playing when the button is pressed
    const char* action;
    std::optional<int> number;  // the number field of ToLevel(id)
    int stored;                 // -1: the level count minus 1
  };
  const Case cases[] = {
      {0, "LastLevel", {}, -1},  // before the first level comes the last configured one
      {5, "LastLevel", {}, 4},  {3, "NextLevel", {}, 4}, {10, "ToLevel", 1, 0},  // ToLevel(1) is the first level
      {0, "ToLevel", 17, 16},   {7, "ToLevel1", {}, 0},  {0, "ToLevel50", {}, 49}, {0, "ToLevel93", {}, 92},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " from level index " + std::to_string(c.from));
    GameController* gc = PlayLevel(c.from);
    ASSERT_NE(gc, nullptr);
    engine::Handle<Tugwick::TugwickLevel> before = gc->Level;
    ASSERT_EQ(ShownLevel(), "关卡 " + std::to_string(c.from + 1));
    ASSERT_TRUE(c.number ? panel().Invoke("SROptions", c.action, *c.number) : panel().Invoke("SROptions", c.action));
    int expected = c.stored < 0 ? LevelCount() - 1 : c.stored;
    EXPECT_EQ(StoredLevel(), expected);
    EXPECT_FALSE(before) << "the old level copy is gone at once";
    gc = WaitForLevel();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->gameStrategy()->LevelID(), expected);
    EXPECT_EQ(ShownLevel(), "关卡 " + std::to_string(expected + 1));
  }
}

TEST_F(SROptionsTest, WithoutARunningLevelJumpsAreStoredForLaterAndNextLevelDoesNothing) {
  ASSERT_TRUE(h.LoadScene("MainScene"));
  h.RunFrames(10);  // the level list loads
  engine::LogCapture log;
  SROptions::Current().ToLevel(50);
  EXPECT_EQ(StoredLevel(), 49);
  SROptions::Current().NextLevel();
  EXPECT_EQ(StoredLevel(), 49);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no Tugwick level is running"));
  SROptions::Current().LastLevel();  // no mode chosen yet: level ID 0, so the last level
  EXPECT_EQ(StoredLevel(), LevelCount() - 1);
  // The menu's level mode then opens at the stored level.
  GameController::gameStrategy() = std::make_shared<Tugwick::LevelGameStrategy>();
  ASSERT_TRUE(h.LoadScene("LevelGame"));
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(ShownLevel(), "关卡 " + std::to_string(LevelCount()));
}

}  // namespace
