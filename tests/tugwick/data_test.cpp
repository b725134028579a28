// Stored data and configuration: first-run values, skins, coins, switches, the hinted levels and
// the level list text.
#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/register_tugwick_types.h"

namespace tugwick_test {
namespace {

using namespace Tugwick;

// Checks how the player's data and the level configuration are read, changed and stored, without
// any scene. The fixture's tests create the data or configuration component in a headless world
// and compare it with that world's preference store, so what was there before the component was
// created decides what it reads. Listener gathers the values a change event reports, for tests
// that check how often and with what it fires. The level list tests hand JSON text straight to the
// reader and look at the result and the error log.
template <class T>
struct Listener {
  std::vector<T> heard;
  void On(T v) { heard.push_back(v); }
};

class DataTest : public ::testing::Test {
 protected:
  engine::Harness h;
  void SetUp() override { RegisterTugwickTypes(); }
  // The stored values are read when the component is created, so a test that needs old data puts
  // it in the store before this call.
  GameDataManager* MakeData() { return engine::GameObject::Create("Data")->AddComponent<GameDataManager>(); }
  engine::PreferenceStore& store() { return h.world().System<engine::PreferenceStore>(); }
};

TEST_F(DataTest, AFirstRunReadsDefaultsAndStoresEmptySkinLists) {
  GameDataManager* d = MakeData();
  EXPECT_EQ(d->Coin->Get(), 0);
  EXPECT_EQ(d->LastLevel->Get(), 0);
  EXPECT_EQ(d->RewardProgress->Get(), 0.0f);
  EXPECT_EQ(d->UsingSkin->Get(), "");
  EXPECT_EQ(d->FastestRecord->Get(), GameExtension::TimeSpan::Zero());
  // The fallback "?" tells a list stored as empty from a key that was never written.
  EXPECT_EQ(store().GetString("TUGWICK_AWOKE_THEMES", "?"), "[]");
  EXPECT_EQ(store().GetString("TUGWICK_UNLOCKED_THEMES", "?"), "[]");
  auto* holder = engine::GameObject::Create("Config")->AddComponent<GameConfigHolder>();
  EXPECT_TRUE(holder->Music());
  EXPECT_TRUE(holder->Sound());
  EXPECT_TRUE(holder->Vibration());
  holder->SetVibration(false);
  // The fallback -1 tells a stored 0, switched off, from no value at all.
  EXPECT_EQ(store().GetInt("TUGWICK_VIBRATION", -1), 0);
}

TEST_F(DataTest, CoinsGoBelowZeroAndEveryChangeIsHeardAndStored) {
  GameDataManager* d = MakeData();
  Listener<int> coins;
  d->Coin->OnValueChange.Add(&coins, &Listener<int>::On);
  d->AddCoin(5);
  d->SubCoin(8);
  EXPECT_EQ(store().GetInt("TUGWICK_COIN", 0), -3);
  // 0 + 5 = 5, then 5 - 8 = -3: nothing stops at zero, and each change is heard with the new
  // total.
  EXPECT_EQ(coins.heard, (std::vector<int>{5, -3}));
  // The listener is a local that dies before the data does, so it is taken off the event while it
  // still exists.
  d->Coin->OnValueChange.Remove(&coins, &Listener<int>::On);
}

TEST_F(DataTest, UnlockingANewSkinAwakesItFirstAndAnUnlockedOneRaisesNothing) {
  GameDataManager* d = MakeData();
  std::vector<std::string> events;
  d->OnSkinAwoke.Add([&](const BgSkinConfig& s) { events.push_back("awoke:" + s.key()); });
  d->OnSkinUnlocked.Add([&](const BgSkinConfig& s) { events.push_back("unlocked:" + s.key()); });
  d->TryUnlockSkin({"sea"});
  d->TryUnlockSkin({"sea"});
  d->TryAwakeSkin({"sea"});
  // Three calls, two events: the first unlock also awakes the skin, and the repeated unlock and
  // the late awake find nothing to change.
  EXPECT_EQ(events, (std::vector<std::string>{"awoke:sea", "unlocked:sea"}));
  EXPECT_EQ(store().GetString("TUGWICK_UNLOCKED_THEMES"), "[\"sea\"]");
  EXPECT_TRUE(d->IsAwokeSkin({"sea"}));
  Listener<std::string> skins;
  d->UsingSkin->OnValueChange.Add(&skins, &Listener<std::string>::On);
  d->TrySetUsingSkin({"sea"});
  d->TrySetUsingSkin({"sea"});
  // Choosing the skin already in use is no change and is not reported.
  EXPECT_EQ(skins.heard.size(), 1u);
  d->UsingSkin->OnValueChange.Remove(&skins, &Listener<std::string>::On);
  EXPECT_TRUE(d->IsUsingSkin({"sea"}));
}

TEST_F(DataTest, UnreadableStoredValuesReadAsDefaultsWithTheKeyNamed) {
  store().SetString("TUGWICK_FASTEST_RECORD", "not a span");
  store().SetString("TUGWICK_AWOKE_THEMES", "[broken");
  // Capturing starts before the data is created, because the errors are logged while it reads.
  engine::LogCapture log;
  GameDataManager* d = MakeData();
  EXPECT_EQ(d->FastestRecord->Get(), GameExtension::TimeSpan::Zero());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TUGWICK_FASTEST_RECORD"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TUGWICK_AWOKE_THEMES"));
  EXPECT_EQ(store().GetString("TUGWICK_FASTEST_RECORD"), "not a span") << "left as it is until a new record";
  // The broken list counts as empty, and it can be added to as usual.
  d->TryAwakeSkin({"sea"});
  EXPECT_TRUE(d->IsAwokeSkin({"sea"}));
}

// Levels count from 0 and the text from 1, so level 2 looks for the piece "3". In "1, 3" the
// second piece is " 3" with its space, which does not match. Level -1 looks for "0", so it is
// found in "0" and not in "1,2".
TEST(HintedLevels, PiecesAreComparedAsExactText) {
  struct Case {
    const char* hinted;
    int level;
    bool shown;
  };
  const Case cases[] = {{"1,2", 0, true}, {"1,2", 1, true},   {"1,2", 2, false}, {"", 0, false},     {"2", 1, true},
                        {"2", 0, false},  {"1, 3", 2, false}, {"1,3", 2, true},  {"1,2", -1, false}, {"0", -1, true}};
  for (const Case& c : cases) {
    LevelGameConfig config;
    config.hintedLevels = c.hinted;
    EXPECT_EQ(config.IsShowTutorial(c.level), c.shown) << "\"" << c.hinted << "\" level " << c.level;
  }
}

TEST(LevelList, BrokenEntriesAndMissingLevelsAreSkippedEachNamedInTheLog) {
  engine::LogCapture log;
  LevelGameConfig out;
  std::string text = R"({"levelConfigs": [
      {"name": "Level001", "moves": 0, "pinMaterialId": 0, "isTarget": false},
      {"name": "Gone", "moves": 0, "pinMaterialId": 0, "isTarget": false},
      {"name": "Level002", "moves": "many"},
      {"name": "Level003", "pinMaterialId": 9},
      {"name": "Level004", "moves": 12, "pinMaterialId": 2}],
    "hintedLevels": "1,2", "maxPinMoveOutChance": 99})";
  // Stands in for the lookup of level files, so that one well formed entry fails only because its
  // level does not exist.
  auto exists = [](const std::string& n) { return n != "Gone"; };
  ASSERT_TRUE(ReadLevelGameConfig(text, "Tugwick/GameConfig.json", out, exists));
  // Of five entries the first and the last remain: one names no existing level, one has text for
  // its moves, one a material number that is not accepted.
  ASSERT_EQ(out.LevelCount(), 2);
  // Kept entries close up, so the fifth in the text is now at index 1, while the log names the
  // skipped ones by their place in the text.
  EXPECT_EQ(out.GetLevelConfig(1).name, "Level004");
  EXPECT_EQ(out.GetLevelConfig(1).pinMaterialId, PinMaterialId::wood);
  EXPECT_EQ(out.hintedLevels, "1,2");
  EXPECT_EQ(out.maxPinMoveOutChance, 0) << "only the list and the hinted levels are taken";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Gone\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelConfigs[2]"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelConfigs[3]"));
}

TEST(LevelList, AMalformedTextLeavesTheListAsItWas) {
  LevelGameConfig out;
  out.levelConfigs.push_back({"Kept", 0, PinMaterialId::defaultMat, false});
  engine::LogCapture log;
  // Two ways to be malformed: this text breaks off, the next is valid JSON but a list where an
  // object is expected. Both return false and leave the earlier entry in place.
  EXPECT_FALSE(ReadLevelGameConfig("{\"levelConfigs\": [", "Tugwick/GameConfig.json", out, nullptr));
  EXPECT_FALSE(ReadLevelGameConfig("[1, 2]", "Tugwick/GameConfig.json", out, nullptr));
  ASSERT_EQ(out.LevelCount(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tugwick/GameConfig.json"));
}

TEST_F(DataTest, TheShippedLevelListLoadsInFullWithTheFirstTwoLevelsHinted) {
  auto* holder = engine::GameObject::Create("Config")->AddComponent<GameConfigHolder>();
  // The list is not there at once after the component is created, so the world runs for up to 2 s
  // until it is.
  ASSERT_TRUE(h.RunUntil([&] { return holder->IsConfigLoaded(); }, 2));
  // A lower bound, so that adding levels does not break the test.
  EXPECT_GE(holder->levelGameConfig.LevelCount(), 120);
  EXPECT_EQ(holder->levelGameConfig.hintedLevels, "1,2");
}

}  // namespace
}  // namespace tugwick_test
