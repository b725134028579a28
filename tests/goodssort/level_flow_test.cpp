// The shipped scenes end to end: the tutorial level played with the pointer, the next level built
// from its table row, a restart and a continue.
#include "board_fixture.h"
#include "engine/platform/prefs.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/ui/main_ui_manager.h"

namespace gs_test {

// Runs whole scenes in the harness: load one, wait until its level is built, then act through the
// menu, the pointer or the scene manager and read the results from the player and the level UI.
// The managers are fetched again after each load, because a new scene brings its own.
class LevelFlowTest : public ::testing::Test {
 protected:
  engine::Harness h;
  void SetUp() override {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    GoodsSort::RegisterGoodsSortTypes();
    PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();  // no worker thread
  }
  // The wait can run out, so the result may be null or not inited, and callers that need the level
  // assert on it. After asking for a load they step a frame first; otherwise the old level's
  // manager, already inited, could end the wait at once.
  Level::LevelManager* Built() {
    h.RunUntil([] { return Level::LevelManager::Instance() && Level::LevelManager::Instance()->isLevelInited; }, 10);
    return Level::LevelManager::Instance();
  }
  engine::Transform* Slot(const std::string& path) {
    engine::GameObject* layout = engine::GameObject::Find("TrailNovice_3x1");
    return layout ? layout->transform()->Find("GameObject/" + path) : nullptr;
  }
  void DragSlot(const std::string& from, const std::string& to) {
    h.Drag(h.ScreenOf(Slot(from)->position()), h.ScreenOf(Slot(to)->position()), 4);
    // Gives the drop and a clear time to finish before the next drag or check.
    h.RunFor(0.6);
  }
};

TEST_F(LevelFlowTest, TutorialIsWonWithTheTwoShownDragsAndTheNextLevelIsBuilt) {
  ASSERT_TRUE(h.LoadScene("Main"));
  auto* menu = UI::MainUIManager::Instance();
  ASSERT_NE(menu, nullptr);
  // The tables must be in before the level button is pressed.
  h.RunUntil([] { return PlatformSDK::DataManager::Instance()->isLoadFinished; }, 5);
  menu->ClickLevel();
  h.Frame();
  auto* lm = Built();
  ASSERT_TRUE(lm && lm->isLevelInited);
  auto* ui = UI::LevelUIManager::Instance();
  EXPECT_FALSE(ui->pauseButton->activeSelf()) << "no pause on the tutorial";
  EXPECT_EQ(ui->levelText, "Lv.1");
  EXPECT_EQ(ui->progressText, "0/6");
  // Each of the two drags completes a triple, so the count goes from 0 to 3 to 6, the whole of
  // "0/6".
  DragSlot("gm_model_shelve1a_2/Container/FrontGroup/Slot3", "gm_model_shelve1a/Container/FrontGroup/Slot2");
  EXPECT_EQ(GamePlay::Player::Instance()->levelGoodCleared, 3);
  DragSlot("gm_model_shelve1a_2/Container/FrontGroup/Slot2", "gm_model_shelve1a_1/Container/FrontGroup/Slot1");
  EXPECT_EQ(GamePlay::Player::Instance()->levelGoodCleared, 6);
  EXPECT_TRUE(UI::LevelUIManager::IsShown(ui->victoryPanel));
  // The win itself moves the player on to level 2, before the next level is loaded.
  EXPECT_EQ(GamePlay::Player::Instance()->currentLevel, 2);
  ui->LoadNextLevel();
  h.Frame();
  lm = Built();
  ASSERT_TRUE(lm);
  EXPECT_EQ(UI::LevelUIManager::Instance()->levelText, "Lv.2");
  // Goods are dealt in groups of three, and each shelf is counted as either normal or one-way.
  EXPECT_EQ(lm->totalGoodAmounts, 3 * lm->totalGoodGroupAmount);
  EXPECT_GT(lm->totalGoodAmounts, 0);
  EXPECT_EQ(lm->normalIndexs.size() + lm->danTuiIndexs.size(), lm->containers.size());
}

TEST_F(LevelFlowTest, RestartResetsAndContinueKeepsTheClearedGoods) {
  // The level is stored before the scene loads, so that the player starts from it.
  h.world().System<engine::PreferenceStore>().SetInt("level", 3);
  ASSERT_TRUE(h.LoadScene("Level"));
  ASSERT_TRUE(Built());
  auto* p = GamePlay::Player::Instance();
  p->levelGoodCleared = 12;
  p->levelStar = 4;
  SceneLoad::TotalSceneManager::Instance()->LoadLevelContinue();
  h.Frame();
  auto* lm = Built();
  EXPECT_EQ(p->continueGoodAmount, 12);
  // The goods cleared earlier count on both sides: with 30 goods dealt the text would be "12/42".
  EXPECT_EQ(UI::LevelUIManager::Instance()->progressText, "12/" + std::to_string(lm->totalGoodAmounts + 12));
  SceneLoad::TotalSceneManager::Instance()->LoadLevel();
  h.Frame();
  Built();
  EXPECT_EQ(p->levelGoodCleared, 0);
  EXPECT_EQ(p->levelStar, 0);
  EXPECT_EQ(UI::LevelUIManager::Instance()->progressText.substr(0, 2), "0/");
}

TEST_F(LevelFlowTest, UnknownLayoutIsLoggedAndTheGameGoesOn) {
  ASSERT_TRUE(h.LoadScene("Level"));
  // The row is changed only after loading has finished, or the load could write over it.
  h.RunUntil([] { return PlatformSDK::DataManager::Instance()->isLoadFinished; }, 5);
  auto* dm = PlatformSDK::DataManager::Instance();
  // Level 2 takes its layout from the first row.
  dm->shelvesData->rows[0][1] = "GoodsSort/Layouts/Missing";
  h.world().System<engine::PreferenceStore>().SetInt("level", 2);
  engine::LogCapture log;
  SceneLoad::TotalSceneManager::Instance()->LoadLevel();
  h.Frame();
  Built();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GoodsSort/Layouts/Missing"));
}

}  // namespace gs_test
