// The level view a player outside the game plays from: each hook's way out as the physics world
// has it, and the screen point at which a press pulls a hook.
#include "tugwick/level/level_view.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/tugwick/tugwick_fixture.h"

namespace tugwick_test {
namespace {

class LevelViewTest : public TugwickTest {
 protected:
  HookView View(const char* name) { return HookView(Hook(name)); }
};

TEST_F(LevelViewTest, AWayOutNamesTheNearestHookInPlaceOnItUntilThatHookMoves) {
  // A goes right through B and then C; B and C go up, out of everyone's way.
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"B", {4, 0, 0}, {0, 1, 0}}, {"C", {8, 0, 0}, {0, 1, 0}}});
  ASSERT_EQ(LevelView::Hooks().size(), 3u);
  WayOut a = View("A").FindWayOut();
  EXPECT_FALSE(a.clear);
  EXPECT_EQ(a.firstObstacle, View("B"));
  EXPECT_TRUE(View("B").FindWayOut().clear);
  Pull("B");
  EXPECT_TRUE(View("B").IsMoving());
  EXPECT_EQ(View("A").FindWayOut().firstObstacle, View("C")) << "a moving hook is not in the way";
}

TEST_F(LevelViewTest, APressAtAHandlesPointPullsThatHookAndSpendsAMove) {
  Play({{"A", {0, 0, 0}, {0, 1, 0}}, {"B", {8, 0, 0}, {0, 1, 0}}}, 5);
  ASSERT_TRUE(LevelView::Ready());
  ASSERT_TRUE(LevelView::TakesPulls());
  engine::Vector2 at;
  ASSERT_EQ(View("B").AimAtHandle(*engine::Camera::main(), at), HandleSight::InSight);
  int movesBefore = LevelView::MovesLeft();
  h.Tap(at);
  EXPECT_TRUE(View("B").IsMoving());
  EXPECT_FALSE(View("A").IsMoving());
  EXPECT_EQ(LevelView::MovesLeft(), movesBefore - 1);
  EXPECT_GT(View("B").PullElapsed(), 0.0f);
}

TEST_F(LevelViewTest, AHiddenHandleStaysHiddenUntilTheHookThatHidItOrTheCameraMoves) {
  Play({{"Front", {0, 0, 0}, {0, 1, 0}}, {"Back", {8, 0, 0}, {0, 1, 0}}});
  engine::Camera& camera = *engine::Camera::main();
  // Back stands right behind Front as the camera sees them.
  engine::Transform* front = Hook("Front")->transform();
  Hook("Back")->transform()->SetPosition(front->position() + camera.transform()->forward() * 6);
  h.Frame();
  engine::Vector2 at;
  SightBasis basis;
  ASSERT_EQ(View("Back").AimAtHandle(camera, at, &basis), HandleSight::Hidden);
  SightBasis turned = basis;
  h.Frame();
  EXPECT_TRUE(basis.Holds()) << "nothing moved";
  camera.transform()->Translate({0.5f, 0, 0});
  EXPECT_FALSE(turned.Holds()) << "the camera moved";
  Pull("Front");
  h.Frame();
  h.Frame();
  EXPECT_FALSE(basis.Holds()) << "the hook in the way moved";
}

}  // namespace
}  // namespace tugwick_test
