// Flying coins: where a burst puts them, how they fly to the counter one after another, and that
// every arriving coin is told once.
#include "tugwick/ui/money_anim.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/ui.h"
#include "tugwick/register_tugwick_types.h"

namespace tugwick_test {
namespace {

using Tugwick::MoneyAnim;

// Each test gets its own world with a small canvas: a counter in the top right corner, a spawn
// point, and a hidden coin as the prototype.
class MoneyAnimTest : public ::testing::Test {
 protected:
  engine::Harness h{[] {
    engine::HarnessOptions o;
    // A step of 0.01 s equals the interval between departing coins used below, so the time
    // tolerance of 0.03 s is three steps.
    o.step = 0.01;
    return o;
  }()};
  // SetUp fills these three from the instantiated canvas. They point at objects in the harness's
  // world, and the fixture does not delete them.
  MoneyAnim* anim = nullptr;
  engine::GameObject* spawn = nullptr;
  engine::GameObject* target = nullptr;

  void SetUp() override {
    // The types come first, since the template below names MoneyAnim by its type string.
    RegisterTugwickTypes();
    // The component's references are paths starting below the canvas, such as "Coins/Spawn". The
    // prototype's image is disabled and lies beside the spawn point, not under it, so it is not
    // counted among the shown coins.
    const char* json = R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Counter", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -100]}},
        {"name": "Coins", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "MoneyAnim", "moneyFlyTarget": "Counter", "spawnMoney": "Coins/Spawn",
                         "moneyPrototype": "Coins/Coin"}],
         "children": [{"name": "Spawn", "rect": {"sizeDelta": [10, 10]}},
                      {"name": "Coin", "rect": {"sizeDelta": [40, 40]},
                       "components": [{"type": "Image", "enabled": false}]}]}]})";
    engine::GameObject* tpl = engine::SceneReader::ReadTemplate(h.world(), json, "money-anim-test");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* canvas = engine::Instantiate(*tpl);
    anim = canvas->transform()->Find("Coins")->gameObject()->GetComponent<MoneyAnim>();
    spawn = canvas->transform()->Find("Coins/Spawn")->gameObject();
    target = canvas->transform()->Find("Counter")->gameObject();
    // One frame lets the canvas be laid out before a burst reads positions from it.
    h.Frame();
  }

  // A coin counts as shown while its image is enabled. Objects that are kept but switched off are
  // left out, and only direct children are looked at.
  std::vector<engine::Image*> ShownCoins(engine::GameObject* under) {
    std::vector<engine::Image*> out;
    for (engine::Transform* t : under->transform()->children())
      if (auto* image = t->gameObject()->GetComponent<engine::Image>(); image && image->IsEnabled())
        out.push_back(image);
    return out;
  }
};

// Four coins over 360 degrees stand 90 degrees apart, at 0, 90, 180 and 270. The end angle gets no
// coin of its own, as over a full circle it would cover the first one. With radius 100 the second
// coin is at (0, 100).
TEST_F(MoneyAnimTest, ABurstOfFourOverTheFullCircleSitsOnTheAxes) {
  int arrived = 0;
  MoneyAnim::AnimBuilder b = anim->GetAnimBuilder();
  b.instanceCount = 4;
  b.animRadius = 100;
  b.startAngle = 0;
  b.endAngle = 360;
  b.onFlyingEnd = [&] { ++arrived; };
  b.Build();
  // At 0.6 s the coins have reached their places and full size, and all four are still under the
  // spawn point.
  h.RunFor(0.6);
  std::vector<engine::Image*> coins = ShownCoins(spawn);
  ASSERT_EQ(coins.size(), 4u);
  const engine::Vector3 expected[] = {{100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {0, -100, 0}};
  for (size_t i = 0; i < 4; ++i) {
    // The coins are children of the spawn point, so their local positions are measured from the
    // burst's centre.
    engine::Vector3 at = coins[i]->transform()->localPosition;
    EXPECT_NEAR(at.x, expected[i].x, 0.01f) << i;
    EXPECT_NEAR(at.y, expected[i].y, 0.01f) << i;
    EXPECT_NEAR(engine::Vector3(coins[i]->transform()->localScale).x, 1.0f, 0.001f);
  }
  h.RunFor(1.0);
  EXPECT_EQ(arrived, 4);
  // Both parents are checked, since a coin left visible could be under either.
  EXPECT_TRUE(ShownCoins(spawn).empty());
  EXPECT_TRUE(ShownCoins(target).empty()) << "arrived coins are hidden and back in the pool";
}

TEST_F(MoneyAnimTest, TenCoinsLeaveOneAfterAnotherAndEachArrivalIsToldOnce) {
  std::vector<double> arrivals;
  MoneyAnim::AnimBuilder b = anim->GetAnimBuilder();
  b.instanceCount = 10;
  b.animRadius = 100;
  b.endAngle = 360;
  b.flyingTweenInterval = 0.01f;
  b.onFlyingEnd = [&] { arrivals.push_back(h.world().time().realtimeSinceStartup); };
  // The clock is read before Build, because the hold before the first departure counts from there.
  double started = h.world().time().realtimeSinceStartup;
  b.Build();
  h.RunFor(2.0);
  ASSERT_EQ(arrivals.size(), 10u);
  double firstLeaves = started + MoneyAnim::HOLD_SECONDS;
  EXPECT_NEAR(arrivals.front() - firstLeaves, MoneyAnim::FLY_SECONDS, 0.03);
  // Ten coins have nine gaps between them, so the last arrives 9 * 0.01 = 0.09 s after the first.
  EXPECT_NEAR(arrivals.back() - arrivals.front(), 9 * 0.01, 0.03);
  // The pool gives the same ten pictures to the next burst.
  size_t made = spawn->transform()->childCount() + target->transform()->childCount();
  // The same builder serves a second burst, callback included, so the arrivals go from 10 to 20.
  // The first burst is over by now; a burst started earlier would find fewer pictures in the pool.
  b.Build();
  h.RunFor(2.0);
  EXPECT_EQ(arrivals.size(), 20u);
  // The sum over both parents is compared, because a picture may rest under either one between
  // bursts.
  EXPECT_EQ(spawn->transform()->childCount() + target->transform()->childCount(), made);
}

TEST_F(MoneyAnimTest, ABurstOfNoCoinsShowsNothingAndTellsNothing) {
  int arrived = 0;
  MoneyAnim::AnimBuilder b = anim->GetAnimBuilder();
  b.instanceCount = 0;
  b.onFlyingEnd = [&] { ++arrived; };
  b.Build();
  h.RunFor(2.0);
  EXPECT_EQ(arrived, 0);
  // All children are counted here, hidden ones too: not even an unused picture may be made.
  EXPECT_EQ(spawn->transform()->childCount(), 0);
}

}  // namespace
}  // namespace tugwick_test
