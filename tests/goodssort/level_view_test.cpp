// The level view a player outside the game plays from: what it shows is the level's shelves, and
// its screen points are where the pointer drags a good and presses a prop's button.
#include "goodssort/ui/level_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/level/container.h"
#include "goodssort/level/good.h"
#include "goodssort/level/level_manager.h"
#include "shipped_level_fixture.h"

namespace gs_test {
namespace {

using GoodsSort::LevelView;
using GoodsSort::Prop;

// Compares what LevelView reports with the live shelves, then acts on its screen points through
// the pointer and looks again. A view keeps the state of the moment it was taken, so each test
// takes a new one, or asks the static counters, after the level has settled.
class LevelViewTest : public ShippedLevelTest {};

TEST_F(LevelViewTest, ShowsEachShelfsFrontAndBackRowsAsTheLevelHasThem) {
  LevelView view = LevelView::Look();
  auto shelves = Level::LevelManager::Instance()->ContainerList();
  ASSERT_EQ(view.shelves().size(), shelves.size());
  // Without this an empty level would pass, as the loop below would check nothing.
  ASSERT_FALSE(shelves.empty());
  // An empty handle counts as type None, so free slots can be compared like filled ones.
  auto type = [](const engine::Handle<GamePlay::Good>& g) { return g ? g->goodData->goodType : Data::GoodType::None; };
  for (size_t i = 0; i < shelves.size(); ++i) {
    const LevelView::Shelf& s = view.shelves()[i];
    EXPECT_EQ(s.oneWay, shelves[i]->IsDanTui());
    ASSERT_EQ(s.front.size(), shelves[i]->goodList.size());
    for (size_t k = 0; k < s.front.size(); ++k) {
      EXPECT_EQ(s.front[k].type, type(shelves[i]->goodList[k]));
      // The id and the type have to agree: id 0 goes with None, and any other id with a real type.
      EXPECT_EQ(s.front[k].good != 0, s.front[k].type != Data::GoodType::None) << "a free slot has no good";
    }
    ASSERT_EQ(s.back.size(), shelves[i]->preservedGoodList.size());
    for (size_t k = 0; k < s.back.size(); ++k) EXPECT_EQ(s.back[k], type(shelves[i]->preservedGoodList[k]));
  }
}

TEST_F(LevelViewTest, DraggingFromAGoodsPointToAFreeSlotsPointMovesTheGoodThere) {
  LevelView view = LevelView::Look();
  const auto& shelves = view.shelves();
  auto hasFree = [](const LevelView::Shelf& s) {
    return std::any_of(s.front.begin(), s.front.end(), [](const LevelView::Slot& x) { return !x.good; });
  };
  // One-way shelves are passed over as targets, even with a free slot.
  auto to =
      std::find_if(shelves.begin(), shelves.end(), [&](const LevelView::Shelf& s) { return !s.oneWay && hasFree(s); });
  ASSERT_NE(to, shelves.end()) << "level 3 starts with a free slot";
  size_t target = static_cast<size_t>(to - shelves.begin());
  // The search for the slot needs no bound, because hasFree has already shown that this shelf has
  // one.
  size_t freeSlot = 0;
  while (to->front[freeSlot].good) ++freeSlot;
  for (size_t from = 0; from < shelves.size(); ++from) {
    auto good = std::find_if(shelves[from].front.begin(), shelves[from].front.end(),
                             [](const LevelView::Slot& x) { return x.good != 0; });
    // A good already on the target shelf would prove nothing, and a shelf with an empty front row
    // has none to give.
    if (from == target || good == shelves[from].front.end()) continue;
    // The id is kept because several goods can share a type, and only the id tells that this one
    // has moved.
    uint64_t moved = good->good;
    h.Drag(view.GoodPoint(from, static_cast<size_t>(good - shelves[from].front.begin())),
           view.SlotPoint(target, freeSlot), 3);
    h.RunUntil([] { return LevelView::Settled(); }, 5);
    LevelView after = LevelView::Look();
    const auto& front = after.shelves()[target].front;
    // Two goods of the same type on the target would make a triple with the new one. The moved id
    // is then gone from the row, so a count of 3 cleared goods is accepted as well.
    EXPECT_TRUE(std::any_of(front.begin(), front.end(), [&](const LevelView::Slot& x) { return x.good == moved; }) ||
                LevelView::Cleared() == 3)
        << "the good stands on the target shelf (or cleared a triple there)";
    // One move is enough; the failure below is reached only when no shelf had a good to offer.
    return;
  }
  FAIL() << "no good to move";
}

TEST_F(LevelViewTest, PressingAPropButtonsPointSpendsTheProp) {
  auto* player = GamePlay::Player::Instance();
  // Each prop starts with two, so one press still leaves one in stock.
  player->frozenAmount = player->magicWandAmount = player->refreshAmount = 2;
  for (Prop prop : {Prop::Freeze, Prop::Magic, Prop::Refresh}) {
    int before = LevelView::PropCount(prop);
    // Filled in by PropButtonPoint, so its result is asserted before the point is tapped.
    engine::Vector2 button;
    ASSERT_TRUE(LevelView::PropButtonPoint(prop, button));
    h.Tap(button);
    // One prop's effect has to end before the next button is pressed.
    h.RunUntil([] { return LevelView::Settled(); }, 10);
    EXPECT_EQ(LevelView::PropCount(prop), before - 1) << static_cast<int>(prop);
  }
}

}  // namespace
}  // namespace gs_test
