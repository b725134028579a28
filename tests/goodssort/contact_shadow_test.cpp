// The soft shadow each standing good of a shipped level casts on its shelf's plank: there under
// every good of both rows, a little above the board (never level with it, where the two would fight
// for depth), half as strong in the back row, and still under each good once goods have moved.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/level/container.h"
#include "goodssort/level/good.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/ui/level_view.h"
#include "shipped_level_fixture.h"

namespace gs_test {
namespace {

using GoodsSort::LevelView;

class ContactShadowTest : public ShippedLevelTest {
 protected:
  static engine::MeshRenderer* ShadowOf(const GamePlay::Good& good) {
    engine::Transform* t = good.transform()->Find("Shadow");
    return t ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  }
  // Every good of every shelf has its shadow shown, the back row's at kBackRowShadow of the front's
  // strength, and the front row's just above its own shelf's board.
  static void ExpectShadowsUnderEveryGood() {
    int goods = 0, backGoods = 0;
    for (GamePlay::Container* shelf : Level::LevelManager::Instance()->ContainerList()) {
      auto* board = shelf->transform()->Find("Board")->gameObject()->GetComponent<engine::MeshRenderer>();
      const float boardTop = board->bounds().max().y;
      auto check = [&](const engine::Handle<GamePlay::Good>& good, bool back) {
        if (!good) return;
        ++goods;
        backGoods += back;
        engine::MeshRenderer* shadow = ShadowOf(*good);
        ASSERT_NE(shadow, nullptr) << "good " << goods;
        EXPECT_TRUE(shadow->isActiveAndEnabled()) << "good " << goods;
        const float full = shadow->sharedMaterial->color.a;
        EXPECT_FLOAT_EQ(shadow->DrawnColor("_Color").a, back ? full * GamePlay::Good::kBackRowShadow : full)
            << "good " << goods << (back ? " (back row)" : " (front row)");
        if (back) return;
        const engine::Bounds box = shadow->bounds();
        EXPECT_GT(box.min().y, boardTop + 0.002f) << "good " << goods << ": off the board's top";
        EXPECT_LT(box.max().y, boardTop + 0.05f) << "good " << goods << ": on the plank";
        EXPECT_GT(box.extents.x, 0.6f) << "wider than the stand";
      };
      for (const auto& g : shelf->goodList) check(g, false);
      for (const auto& g : shelf->preservedGoodList) check(g, true);
    }
    EXPECT_GT(goods, 3);
    EXPECT_GT(backGoods, 0) << "level 3 has back rows";
  }
};

TEST_F(ContactShadowTest, EveryStandingGoodHasOneOnItsPlankBeforeAndAfterAMove) {
  ExpectShadowsUnderEveryGood();

  LevelView view = LevelView::Look();
  const auto& shelves = view.shelves();
  auto free = [](const LevelView::Shelf& s) {
    return std::find_if(s.front.begin(), s.front.end(), [](const LevelView::Slot& x) { return !x.good; });
  };
  auto to = std::find_if(shelves.begin(), shelves.end(),
                         [&](const LevelView::Shelf& s) { return !s.oneWay && free(s) != s.front.end(); });
  ASSERT_NE(to, shelves.end()) << "level 3 starts with a free slot";
  const size_t target = static_cast<size_t>(to - shelves.begin());
  uint64_t moved = 0;
  for (size_t from = 0; from < shelves.size() && !moved; ++from) {
    auto good = std::find_if(shelves[from].front.begin(), shelves[from].front.end(),
                             [](const LevelView::Slot& x) { return x.good != 0; });
    if (from == target || good == shelves[from].front.end()) continue;
    moved = good->good;
    h.Drag(view.GoodPoint(from, static_cast<size_t>(good - shelves[from].front.begin())),
           view.SlotPoint(target, static_cast<size_t>(free(*to) - to->front.begin())), 3);
  }
  ASSERT_TRUE(h.RunUntil([] { return LevelView::Settled(); }, 5));
  ASSERT_NE(moved, 0u) << "no good to move";
  auto goodsOf = [](const LevelView::Shelf& s) {
    std::vector<uint64_t> ids;
    for (const LevelView::Slot& x : s.front) ids.push_back(x.good);
    return ids;
  };
  ASSERT_NE(goodsOf(LevelView::Look().shelves()[target]), goodsOf(shelves[target]))
      << "the good went to the other shelf (or cleared a triple there, bringing a back row forward)";
  ExpectShadowsUnderEveryGood();
}

}  // namespace
}  // namespace gs_test
