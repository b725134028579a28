// The Goods Sort automatic player answers the dialogs as a person would, by their buttons: a
// fail is continued for gold when the price is in hand and restarted otherwise (a watched video
// for a life when none is left), a time out is continued for the free minute, and the passed
// level's panel leads on. Each record names the dialogs it answered.
#include "app/autoplay/goods_sort_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/ui/level_view.h"

namespace autoplay_test {
namespace {

using Panels = std::map<std::string, int>;

struct Case {
  const char* name;
  std::function<void(GamePlay::Player&)> bringAbout;  // on the dealt level, before the player looks
  std::vector<Panels> records;                        // the dialogs each attempt answered
  int goldAfter, livesAfter;
};

TEST(GoodsSortPlayer, AnswersEachDialogAsAPersonWould) {
  const Case cases[] = {
      {"a fail with 700 gold is continued for it",
       [](GamePlay::Player& p) {
         p.goldAmount = 700;
         Utilities::UEventHandler::OnGameFail();
       },
       {{{"fail", 1}, {"victory", 1}}},
       0,
       5},
      {"a fail without the price is restarted for a life",
       [](GamePlay::Player& p) {
         p.goldAmount = 699;
         Utilities::UEventHandler::OnGameFail();
       },
       {{{"fail", 1}}, {{"victory", 1}}},
       699,
       4},
      {"with no life left a video gives the life for the restart, and one for the next level",
       [](GamePlay::Player& p) {
         p.goldAmount = 0;
         p.health = 0;
         Utilities::UEventHandler::OnGameFail();
       },
       {{{"fail", 1}, {"lives", 1}}, {{"lives", 1}, {"victory", 1}}},
       0,
       1},
      {"a time out is continued for the free minute",
       [](GamePlay::Player&) { GamePlay::Time::TimeManager::Instance()->levelTimeCalculator.Set(0, 1); },
       {{{"timeOut", 1}, {"victory", 1}}},
       1000,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
    Autoplay::Options o;
    Autoplay::GoodsSortPlayer player(h, o);
    ASSERT_TRUE(player.Open(3, 1));
    ASSERT_TRUE(h.RunUntil([] { return GoodsSort::LevelView::Dealt(); }, 10));
    h.RunFor(0.5);
    c.bringAbout(*GamePlay::Player::Instance());
    std::vector<Autoplay::Record> records;
    EXPECT_EQ(player.PlayLevel(3, [&](const Autoplay::Record& r) { records.push_back(r); }), Autoplay::LevelEnd::Won);
    ASSERT_EQ(records.size(), c.records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].won, i + 1 == records.size()) << "attempt " << i + 1;
      EXPECT_EQ(*records[i].panels, c.records[i]) << "attempt " << i + 1;
    }
    EXPECT_EQ(GoodsSort::LevelView::Gold(), c.goldAfter);
    EXPECT_EQ(GoodsSort::LevelView::Lives(), c.livesAfter);
  }
}

}  // namespace
}  // namespace autoplay_test
