// The Tugwick player works the screens: level mode through the clear screen (coins taken, gifts),
// challenge mode's two levels under the clock, and the failure panel's extra moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "app/autoplay/runner.h"
#include "app/autoplay/tugwick_player.h"
#include "engine/backend/headless/harness.h"
#include "tests/support/temp_content.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"

namespace autoplay_test {
namespace {

using Autoplay::Game;

// Runs the player with its report in a temporary folder and reads the file back while the folder
// still exists. Parsing does not throw: a missing or broken report gives a discarded value of size
// 1, which the callers' size checks reject. The options come by value, so the caller's report path
// stays untouched.
nlohmann::json RunWithReport(Autoplay::Options o) {
  TempContent folder("autoplay-screens");
  o.report = (std::filesystem::path(folder.path()) / "report.json").string();
  EXPECT_EQ(Autoplay::Run(o), Autoplay::ALL_WON);
  std::ifstream in(o.report);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(TugwickScreens, LevelModeGoesThroughEachClearScreenTakingItsCoins) {
  Autoplay::Options o;
  o.game = Game::Tugwick;
  o.levels = 4;
  nlohmann::json report = RunWithReport(o);
  ASSERT_EQ(report.size(), 4u);
  const int basic = 10;  // the shipped coins of the take button; the needle multiplies them by 2 to 5
  int gifts = 0;
  for (const nlohmann::json& r : report) {
    SCOPED_TRACE(r.dump());
    EXPECT_TRUE(r["won"].get<bool>());
    EXPECT_LE(r["moves"].get<int>(), r["allowance"].get<int>());
    EXPECT_EQ(r["panels"]["ClearPanel"].get<int>(), 1);
    // A level without a gift has no GiftPanel entry, so the absence is read as 0.
    int gift = r["panels"].value("GiftPanel", 0);
    gifts += gift;
    // Without a gift a level pays 20 to 50 coins. With one the upper bound rises to 150, while the
    // lower stays at 20 because the gift may be a skin.
    EXPECT_GE(r["coins"].get<int>(), 2 * basic);
    EXPECT_LE(r["coins"].get<int>(), 5 * basic + 100 * gift) << "(a coin gift adds 100; a skin, nothing)";
  }
  EXPECT_EQ(gifts, 1) << "a quarter of the gift bar per clear: full at the fourth";
}

// Both levels belong to one challenge, so the coins and the clear panel appear only in the second
// record.
TEST(TugwickScreens, ChallengeModePlaysBothLevelsAndTakesTheClearedChallengesCoins) {
  Autoplay::Options o;
  o.game = Game::TugwickChallenge;
  o.levels = 2;
  nlohmann::json report = RunWithReport(o);
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0]["coins"].get<int>(), 0) << "the first level goes straight on";
  EXPECT_TRUE(report[0]["panels"].empty());
  EXPECT_TRUE(report[1]["won"].get<bool>());
  EXPECT_EQ(report[1]["panels"]["ChallengeClearPanel"].get<int>(), 1);
  EXPECT_GE(report[1]["coins"].get<int>(), 20);
}

TEST(TugwickScreens, OutOfMovesThePlayerTakesTheExtraMovesAndClearsTheLevel) {
  engine::HarnessOptions ho;
  ho.step = 0.02;
  engine::Harness h(ho);
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  Autoplay::Options o;
  o.game = Game::Tugwick;
  Autoplay::TugwickPlayer player(h, o);
  ASSERT_TRUE(player.Open(1, 1));
  // Set after Open, once the level's controller exists.
  Tugwick::GameController::Instance()->SetMoves(1);  // one pull, then the moves run out
  Autoplay::Record record;
  // The one record must hold both FailPanel and ClearPanel: taking the extra moves carries on the
  // same attempt and does not start a new one.
  EXPECT_EQ(player.PlayLevel(1, [&](const Autoplay::Record& r) { record = r; }), Autoplay::LevelEnd::Won);
  ASSERT_TRUE(record.panels);
  EXPECT_EQ(record.panels->at("FailPanel"), 1);
  EXPECT_EQ(record.panels->at("ClearPanel"), 1);
  EXPECT_GT(record.moves, 1) << "it went on with the extra moves";
}

TEST(TugwickScreens, ChallengeModeStartsAtItsFirstLevel) {
  Autoplay::Options o;
  o.game = Game::TugwickChallenge;
  o.from = 2;
  // The range is refused before any play: a challenge cannot be entered at its second level.
  EXPECT_EQ(Autoplay::Run(o), Autoplay::BAD_INPUT);
}

}  // namespace
}  // namespace autoplay_test
