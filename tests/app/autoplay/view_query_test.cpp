// The answers a driver outside the process plays by (the web page's checks): pressing where they
// say, as a player would, goes from each game's menu through its first level, and what they say
// follows: the menu's read-outs, the level-passed panel, the next level, the clear screen, the
// coins paid.
#include "app/autoplay/view_query.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/goodssort.h"
#include "tugwick/register_tugwick_types.h"

namespace autoplay_test {
namespace {

using nlohmann::json;

// Parses the answer text, so an unknown name comes back as a JSON null that the tests can check
// like any other value.
json Ask(std::string_view name) { return json::parse(Autoplay::ViewQuery(name)); }

// The middle of a widget's rectangle, used as the point to tap: x 100 with w 40 gives 120.
engine::Vector2 Center(const json& rect) {
  return {rect["x"].get<float>() + rect["w"].get<float>() / 2, rect["y"].get<float>() + rect["h"].get<float>() / 2};
}
engine::Vector2 PointOf(const json& p) { return {p[0].get<float>(), p[1].get<float>()}; }

class ViewQueryTest : public ::testing::Test {
 protected:
  engine::Harness h;
  void SetUp() override {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  }
  // Runs frames until `name`'s answer passes `test` (up to `seconds` of game time).
  json Until(std::string_view name, const std::function<bool(const json&)>& test, double seconds = 20) {
    // Returns the last answer even when time ran out, so callers must check the condition again;
    // they do, and print the answer if it fails.
    json answer;
    h.RunUntil([&] { return test(answer = Ask(name)); }, seconds);
    return answer;
  }
};

TEST_F(ViewQueryTest, GoodsSortsMenuLevelOneByItsGesturesAndTheNextLevel) {
  GoodsSort::RegisterGoodsSortTypes();
  PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();  // no worker thread
  h.world().LoadScene("Main");
  json menu = Until("goodssort", [](const json& g) { return g["menuReady"].get<bool>(); });
  ASSERT_TRUE(menu["menuReady"].get<bool>()) << menu.dump();
  EXPECT_EQ(menu["level"], 1);
  EXPECT_EQ(menu["menuLevelText"], "关卡 1");
  EXPECT_EQ(menu["menuGoldText"], std::to_string(menu["gold"].get<int>()));
  EXPECT_EQ(menu["menuStarText"], std::to_string(menu["stars"].get<int>()));
  EXPECT_FALSE(menu["inLevel"].get<bool>());

  json button = Ask("widget:Canvas/MainPanel/LevelButton");
  ASSERT_TRUE(button.is_object()) << button.dump();
  EXPECT_GT(button["w"].get<float>(), 0);
  h.Tap(Center(button));
  // Waits for both gestures as well as for the level, since indexing them earlier could find the
  // list empty or half filled.
  json level = Until("goodssort", [](const json& g) { return g["inLevel"].get<bool>() && g["gestures"].size() == 2; });
  ASSERT_EQ(level["gestures"].size(), 2u) << level.dump();
  h.RunFor(1.0);  // the shelves are dealt
  // Asked again because the first answer was taken before the shelves were dealt, and the drags
  // must start from the positions as they are now.
  level = Ask("goodssort");
  for (const json& g : level["gestures"]) {
    // A gesture is four numbers: the start's x and y, then the end's x and y. The second run after
    // each drag lets the move finish before the next begins.
    h.Drag({g[0].get<float>(), g[1].get<float>()}, {g[2].get<float>(), g[3].get<float>()}, 6);
    h.RunFor(1.0);
  }
  json won = Until(
      "goodssort", [](const json& g) { return g["victoryShown"].get<bool>(); }, 5);
  ASSERT_TRUE(won["victoryShown"].get<bool>()) << "the tutorial's gestures did not pass it";
  // The level in the answer is the one to play next, so it reads 2 while level one's victory panel
  // is still open.
  EXPECT_EQ(won["level"], 2) << "the pass is stored";
  EXPECT_GT(won["stars"].get<int>(), menu["stars"].get<int>()) << "the pass earned stars";

  h.Tap(Center(Ask("widget:Canvas/VictoryPanel/Box/NextLevel")));
  // The label is polled because the next level does not appear in the same frame as the tap.
  json label = Until("widget:Canvas/UpperPanel/Level",
                     [](const json& l) { return l["text"].get<std::string>().find('2') != std::string::npos; });
  EXPECT_EQ(label["text"], "Lv.2");
  EXPECT_FALSE(Ask("goodssort")["victoryShown"].get<bool>());
}

TEST_F(ViewQueryTest, TugwicksMenuLevelOneClearedByItsPullsAndTheCoinsTaken) {
  RegisterTugwickTypes();
  h.world().LoadScene("MainScene");
  json menu = Until("tugwick", [](const json& t) { return t["menuReady"].get<bool>(); });
  ASSERT_TRUE(menu["menuReady"].get<bool>()) << menu.dump();
  EXPECT_TRUE(menu["level"].is_null()) << "no level in play on the menu";
  const int coins = menu["coins"].get<int>();

  h.Tap(Center(Ask("widget:Menu/LevelMode")));
  // A level can be there before it accepts input, so both flags are needed before the pulls are
  // used.
  json level = Until("tugwick", [](const json& t) { return t["ready"].get<bool>() && t["takesPulls"].get<bool>(); });
  ASSERT_EQ(level["level"], 1) << level.dump();
  ASSERT_FALSE(level["pulls"].empty()) << "a tangle always has a hook whose way is clear";
  // One hook at a time, as the driver pulls them.
  int taps = 0;
  // The condition also plays: on each check it taps the first free hook, but only when pulls are
  // accepted and nothing is moving, then returns false so that frames go on. The pulls are read
  // afresh each time because every pull changes which hooks are free. The limit of 50 taps and 60
  // seconds ends a level that never clears.
  json state = Until(
      "tugwick",
      [&](const json& t) {
        if (t["panel"] == "ClearPanel") return true;
        if (t["takesPulls"].get<bool>() && !t["moving"].get<bool>() && !t["pulls"].empty() && taps < 50) {
          h.Tap(PointOf(t["pulls"][0]));
          ++taps;
        }
        return false;
      },
      60);
  ASSERT_EQ(state["panel"], "ClearPanel") << taps << " taps: " << state.dump();
  // The panel's name is reported before its take button can be pressed, so the button's point is
  // waited for separately.
  json clear = Until(
      "tugwick", [](const json& t) { return !t["take"].is_null(); }, 5);
  ASSERT_FALSE(clear["take"].is_null()) << clear.dump();
  EXPECT_TRUE(clear["goOn"].is_null()) << "the way on shows once the coins have landed";
  h.Tap(PointOf(clear["take"]));
  // Waits until no coin is still flying and the way on is offered; only then is the total below
  // compared with the menu's.
  json paid = Until(
      "tugwick", [](const json& t) { return t["coinsInFlight"] == 0 && !t["goOn"].is_null(); }, 10);
  EXPECT_FALSE(paid["goOn"].is_null()) << paid.dump();
  EXPECT_GT(paid["coins"].get<int>(), coins);
}

TEST_F(ViewQueryTest, UnknownNamesAndObjectsAnswerNull) {
  GoodsSort::RegisterGoodsSortTypes();
  h.world().LoadScene("Main");
  h.RunFrames(2);
  // Compares the raw text, which fixes the exact form a driver outside the process receives.
  EXPECT_EQ(Autoplay::ViewQuery("widget:Canvas/NoSuchPanel"), "null");
  EXPECT_EQ(Autoplay::ViewQuery("nothing"), "null");
  EXPECT_EQ(Autoplay::ViewQuery("widget:Canvas/SettingsPanel"), "null") << "a closed dialog is not shown";
  EXPECT_TRUE(Ask("widget:Canvas/TopBar/Settings").is_object());
  // A known game that is not loaded still answers with an object, its flags false and its lists
  // empty, so a driver can read the fields without first testing for null.
  json tugwick = Ask("tugwick");  // the other game's answer, with none of it loaded
  EXPECT_FALSE(tugwick["menuReady"].get<bool>());
  EXPECT_TRUE(tugwick["pulls"].empty());
}

}  // namespace
}  // namespace autoplay_test
