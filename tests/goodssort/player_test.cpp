// Stored progress: defaults, keys, lives rules, the unlock schedule and unreadable values.
#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "goodssort/data/data_manager.h"

namespace gs_test {

using PlayerTest = BoardFixture;

// With nothing stored, InitData has to fall back to its defaults for every key it reads.
TEST_F(PlayerTest, FreshInstallDefaults) {
  player->InitData();
  EXPECT_EQ(player->goldAmount, 1000);
  EXPECT_EQ(player->starAmount, 0);
  EXPECT_EQ(player->health, 5);
  EXPECT_EQ(player->currentLevel, 1);
  // Checks the four stocks by their sum: one of each prop makes 4.
  EXPECT_EQ(player->hintAmount + player->frozenAmount + player->magicWandAmount + player->refreshAmount, 4);
  EXPECT_EQ(player->unlockDistance, 2);
}

// AddGold and AddHint start from the defaults, 1000 gold and 1 hint, giving 1000 - 300 = 700 and 1
// + 2 = 3.
TEST_F(PlayerTest, ValuesPersistUnderTheirKeys) {
  player->AddGold(-300);
  player->AddHint(2);
  player->currentLevel = 7;
  player->SetAllData();
  auto& prefs = h.world().System<engine::PreferenceStore>();
  EXPECT_EQ(prefs.GetInt("goldAmount"), 700);
  EXPECT_EQ(prefs.GetInt("hintAmount"), 3);
  EXPECT_EQ(prefs.GetInt("level"), 7);
  // The field is spoiled in memory so that the 700 read afterwards can only have come from the
  // store.
  player->goldAmount = 0;
  player->InitData();
  EXPECT_EQ(player->goldAmount, 700);
}

TEST_F(PlayerTest, LivesRules) {
  player->health = 5;
  tm->mainTimeCalculator.Set(12, 34);
  player->AddHealth(-1);
  EXPECT_EQ(tm->mainTimeCalculator.Text(), "30:00") << "a life spent from full lives restarts the countdown";
  // The restart happens only on the step down from full lives. The next loss, from 4 to 3, must
  // leave a running countdown at 12:34.
  tm->mainTimeCalculator.Set(12, 34);
  player->AddHealth(-1);
  EXPECT_EQ(tm->mainTimeCalculator.Text(), "12:34");
  player->health = 3;
  player->AddHealth(5);
  EXPECT_EQ(player->health, 8) << "purchases may go above the maximum";
  player->health = 0;
  player->AddHealth(-1);
  // Lives never go below zero.
  EXPECT_EQ(player->health, 0);
  int changes = 0;
  HubProbe probe;
  probe.health = [&] { ++changes; };
  Utilities::UEventHandler::HealthChange().Add(&probe, &HubProbe::Health);
  player->health = 4;
  // Unlike AddHealth, a restore stops at the maximum: 4 + 3 is cut to 5. The second restore finds
  // lives full and must not raise the event, so the count stays at 1.
  player->RestoreHealth(3);
  EXPECT_EQ(player->health, 5);
  player->RestoreHealth(3);
  EXPECT_EQ(changes, 1) << "a restore at full lives raises nothing";
  // The probe is a local that the hub points to, so it has to be removed before the test ends.
  Utilities::UEventHandler::HealthChange().Remove(&probe, &HubProbe::Health);
}

// A clear by hint counts three goods and adds the combo of 2 to the level's stars. The player's
// overall star count stays at 10 here.
TEST_F(PlayerTest, HintClearAddsGoodsAndComboStarsButNotTheTotal) {
  UseShelvesAsLevel(30);
  player->starAmount = 10;
  Utilities::UEventHandler::OnHintClearGood(2);
  EXPECT_EQ(player->levelGoodCleared, 3);
  EXPECT_EQ(player->levelStar, 2);
  EXPECT_EQ(player->starAmount, 10);
  EXPECT_EQ(ui->progressText, "3/30");
}

TEST_F(PlayerTest, UnlockScheduleFollowsTheSetLevels) {
  // Level passes 1..5 with the defaults: set 2 unlocks on the 2nd pass, set 5 on the 5th.
  std::vector<int> unlockedOnPass;
  size_t before = GamePlay::GoodManager::Instance()->goodPrefabs.size();
  for (int pass = 1; pass <= 5; ++pass) {
    int index = player->unlockIndex;
    player->HandleLevelPass();
    if (player->unlockIndex != index) unlockedOnPass.push_back(pass);
  }
  // The first distance is 2 and the next is 3, so unlocks fall on passes 2 and 2 + 3 = 5; the
  // distance after that is 5.
  EXPECT_EQ(unlockedOnPass, (std::vector<int>{2, 5}));
  EXPECT_EQ(player->unlockDistance, 5);
  EXPECT_EQ(GamePlay::GoodManager::Instance()->goodPrefabs.size(), before) << "no tables here: nothing appended";
}

TEST_F(PlayerTest, LastSetRepeatsEveryTwentyPasses) {
  player->unlockIndex = 16;
  player->unlockDistance = 20;
  // One pass short of the distance: 19 + 1 = 20 completes the set. The index stays at 16 and the
  // distance at 20, so the last set starts over instead of running past the schedule.
  player->productUnlockProgress = 19;
  player->HandleLevelPass();
  EXPECT_EQ(player->unlockIndex, 16);
  EXPECT_EQ(player->unlockDistance, 20);
  EXPECT_EQ(player->productUnlockProgress, 0);
}

TEST_F(PlayerTest, UnreadableStoredValueGivesTheDefaultAndNamesTheKey) {
  h.world().System<engine::PreferenceStore>().SetString("goldAmount", "lots");
  // The capture has to exist before InitData runs, or the error about the key would be missed.
  engine::LogCapture log;
  player->InitData();
  EXPECT_EQ(player->goldAmount, 1000);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "goldAmount"));
  EXPECT_EQ(h.world().System<engine::PreferenceStore>().GetString("goldAmount"), "lots")
      << "nothing is overwritten by reading";
}

// The table has four rows and level 9 is asked for, so a row is drawn and stored under
// randomLevel. The second column is ten times the row number, so the level's seconds tell which
// row was used: row 3 gives 30.
TEST_F(PlayerTest, LevelBeyondTheTablePlaysOneStoredRandomRow) {
  auto* dm = engine::GameObject::Create("Data")->AddComponent<PlatformSDK::DataManager>();
  std::string error;
  dm->levelData = std::make_shared<PlatformSDK::DataTable>(
      *PlatformSDK::DataTable::Parse("l,t,g,r,s\n1,10,1,0,0\n2,20,2,0,0\n3,30,3,0,0\n4,40,4,0,0\n", error));
  dm->shelvesData = std::make_shared<PlatformSDK::DataTable>(*PlatformSDK::DataTable::Parse("id,path\n0,X\n", error));
  lm->SetData(9);
  int drawn = player->ReadInt("randomLevel", -1);
  // Row 1 is not among the rows drawn.
  EXPECT_GE(drawn, 2);
  EXPECT_LE(drawn, 4);
  EXPECT_EQ(player->currentLevel, 9);
  EXPECT_EQ(player->currentLevelSeconds, drawn * 10);
  for (int retry = 0; retry < 5; ++retry) {
    lm->SetData(9);
    EXPECT_EQ(player->currentLevelSeconds, drawn * 10) << "kept across retries";
  }
  // Stands for passing the level: saving with a higher level number clears the stored row, and -1
  // means that none is drawn.
  player->currentLevel = 10;
  player->SetAllData();
  EXPECT_EQ(player->ReadInt("randomLevel", 0), -1) << "a pass beyond the table draws again";
}

}  // namespace gs_test
