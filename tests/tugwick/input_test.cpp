// Taps through the real input path, turning the view, zooming, and the tutorial finger.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/tugwick/tugwick_fixture.h"
#include "tugwick/level/tutorial_controller.h"

namespace tugwick_test {
namespace {

class InputTest : public TugwickTest {
 protected:
  // Projects with the camera as it stands now, so the point has to be taken again after the view
  // turns or zooms.
  engine::Vector2 ScreenOfHandle(const char* name) { return h.ScreenOf(HandleOf(name)->transform()->position()); }
};

// One press does two things: it pulls the hook under it at once, and the drag that follows turns
// the view. The pull must not wait for the release.
TEST_F(InputTest, APressOnAHandlePullsThatHookAtOnceAndTheDragThenTurnsTheView) {
  Play({{"A", {0, 0, 0}, {0, 1, 0}}, {"B", {8, 0, 0}, {0, 1, 0}}});
  engine::Quaternion before = gc->cameraController->transform()->rotation();
  engine::Vector2 p = ScreenOfHandle("A");
  h.Press(p);
  EXPECT_TRUE(Hook("A")->IsMoving) << "pulled on the press frame";
  EXPECT_FALSE(Hook("B")->IsMoving);
  h.MoveTo(p + engine::Vector2{50, 0});
  EXPECT_EQ(gc->cameraController->transform()->rotation(), before) << "the first turning frame only records";
  h.MoveTo(p + engine::Vector2{100, 0});
  h.Release();
  // Only the second 50 px count, as the first move just records where the finger is: 50 / 540 *
  // 360 * 0.5 = 16.7 degrees on top of the starting 45.
  float turned = gc->GetCameraEulerAngle().y - 45;
  EXPECT_NEAR(turned, 50.0f / 540 * 360 * 0.5f, 0.5f);
}

TEST_F(InputTest, APressAnywhereOnAHookPullsIt) {
  Play({{"A", {0, 0, 0}, {1, 0, 0}, 3}});
  HookController* a = Hook("A");
  // The tail end, far from the handle at the front.
  engine::Vector3 tail = a->transform()->position() - HandleOf("A")->GetMoveOutDirection() * 1.0f;
  // The point lies one unit behind the hook's origin, against its way out, so the press must be
  // taken by the hook's body and not by its handle.
  h.Press(h.ScreenOf(tail));
  h.Release();
  EXPECT_TRUE(a->IsMoving);
}

TEST_F(InputTest, APressPicksTheNearestHookAlongTheRayNotAHandleBehindIt) {
  Play({{"Front", {0, 0, 0}, {1, 0, 0}, 3}, {"Back", {0, 12, 0}, {0, 1, 0}}});
  // Stand the front hook's shaft on the line of sight to the back hook's handle.
  engine::Camera* cam = engine::Camera::main();
  engine::Vector3 eye = cam->transform()->position();
  engine::Vector3 handle = HandleOf("Back")->transform()->position();
  HookController* front = Hook("Front");
  // A point on the shaft, 4 units from the origin along x, the way the front hook faces.
  engine::Vector3 shaftMiddle = front->transform()->position() + engine::Vector3{4, 0, 0};
  // At 0.6 of the way from the eye to the back handle, so the shaft is nearer to the camera than
  // the handle it covers.
  engine::Vector3 onRay = eye + (handle - eye) * 0.6f;
  // Shifts the whole hook by the gap between the two points, without turning it, which puts the
  // shaft's point exactly on the ray.
  front->transform()->SetPosition(front->transform()->position() + (onRay - shaftMiddle));
  h.Frame();  // the physics world takes the new place
  h.Press(h.ScreenOf(handle));
  h.Release();
  EXPECT_TRUE(front->IsMoving) << "the hook in front takes the press";
  EXPECT_FALSE(Hook("Back")->IsMoving) << "the hidden hook behind it does not";
}

// The last tap is the control: the same point pulls the hook once input is on again, so the
// earlier misses were due to the switch and not to a bad position.
TEST_F(InputTest, APressOnNothingAndPressesWhileInputIsOffPullNothing) {
  Play({{"A", {0, 0, 0}, {0, 1, 0}}});
  h.Tap({5, 5});
  EXPECT_FALSE(Hook("A")->IsMoving);
  gc->DisableInput();
  h.Tap(ScreenOfHandle("A"));
  EXPECT_FALSE(Hook("A")->IsMoving);
  gc->EnableInput();
  h.Tap(ScreenOfHandle("A"));
  EXPECT_TRUE(Hook("A")->IsMoving);
}

// One notch is 2 degrees, 35 to 33. Twenty more would give 33 - 40 = -7 and stop at 20; forty back
// would give 20 + 80 = 100 and stop at 60.
TEST_F(InputTest, TheWheelZoomsWithinTheFieldOfViewLimits) {
  Play({{"A", {0, 0, 0}, {0, 1, 0}}});
  EXPECT_EQ(gc->GetCameraFov(), 35);
  h.Scroll(1);
  EXPECT_FLOAT_EQ(gc->GetCameraFov(), 33);
  for (int i = 0; i < 20; ++i) h.Scroll(1);
  EXPECT_FLOAT_EQ(gc->GetCameraFov(), 20);
  for (int i = 0; i < 40; ++i) h.Scroll(-1);
  EXPECT_FLOAT_EQ(gc->GetCameraFov(), 60);
}

TEST_F(InputTest, AHeldPinchKeepsZoomingAndLiftingOneFingerTurnsWithoutAJump) {
  Play({{"A", {0, 0, 0}, {0, 1, 0}}});
  // The view zooms on in each frame the fingers are held apart, so the step is kept small. Once
  // the lower limit was reached, the check for further zooming would fail.
  gc->inputController->fovStrategy.sensitive = 0.01f;
  h.TouchDown(0, {200, 400});
  h.TouchDown(1, {300, 400});
  h.Frame();
  h.TouchMove(1, {400, 400});  // spread by 100 px
  h.Frame();
  float afterSpread = gc->GetCameraFov();
  EXPECT_LT(afterSpread, 35);
  // No finger moves in these frames: the zoom follows how far the fingers are from their first
  // distance, not the change since the last frame.
  h.RunFrames(3);
  EXPECT_LT(gc->GetCameraFov(), afterSpread) << "held apart, the view keeps zooming";
  engine::Quaternion before = gc->cameraController->transform()->rotation();
  h.TouchUp(1, {400, 400});
  h.Frame();  // the lifted finger is still reported in this frame
  // These 60 px must not turn the view. Counted, they would be a jump of 60 / 540 * 360 * 0.5 = 20
  // degrees.
  h.TouchMove(0, {260, 400});
  h.Frame();
  EXPECT_EQ(gc->cameraController->transform()->rotation(), before) << "the first turning frame records only";
  h.TouchMove(0, {314, 400});
  h.Frame();
  // From 260 to 314 are 54 px, which make 18 degrees.
  EXPECT_NEAR(gc->GetCameraEulerAngle().y - 45, 54.0f / 540 * 360 * 0.5f, 0.5f);
  h.TouchUp(0, {320, 400});
  h.Frame();
}

// Builds a small finger by hand. AddFinger can run before Play, but the camera and the link from
// the game controller can be set only after it, when gc exists.
class TutorialTest : public TugwickTest {
 protected:
  TutorialController* tutorial = nullptr;
  void AddFinger() {
    engine::GameObject* t = engine::GameObject::Create("Tutorial");
    tutorial = t->AddComponent<TutorialController>();
    engine::GameObject* finger = engine::GameObject::Create("Finger", t->transform());
    auto* element = finger->AddComponent<TutorialElement>();
    element->_tutorialTransform = engine::GameObject::Create("Hand", finger->transform())->transform();
    // Starts hidden, so a finger that shows later was switched on by the tutorial.
    finger->SetActive(false);
    tutorial->_tutorialElement = element;
    tutorial->distance = 20;
  }
};

TEST_F(TutorialTest, TheFingerFollowsTheTutorialHooksAndHidesAfterTheLast) {
  AddFinger();
  // The tutorial list runs B, then A, against the order of the hooks, and leaves C out.
  Play({{"A", {0, 0, 0}, {0, 1, 0}}, {"B", {8, 0, 0}, {0, 1, 0}}, {"C", {16, 0, 0}, {0, 1, 0}}}, 0, {"B", "A"});
  tutorial->gameCamera = gc->cameraController->gameCamera;
  gc->tutorialController = tutorial;
  // The level was built before the controller was linked, so the tutorial is started by hand here.
  gc->ShowTutorial(gc->Level.get());
  EXPECT_TRUE(tutorial->IsShown());
  EXPECT_EQ(tutorial->targetHandle.get(), HandleOf("B")->transform());
  h.Frame();
  engine::Vector3 cam = gc->GetCameraPos();
  // The finger is held at the set distance of 20 from the camera, wherever its hook stands.
  EXPECT_NEAR((tutorial->_tutorialElement->transform()->position() - cam).magnitude(), 20, 1e-3f);
  Pull("B");
  EXPECT_FALSE(tutorial->IsShown()) << "hidden while the hook moves";
  h.RunFor(1.6);
  EXPECT_TRUE(tutorial->IsShown());
  EXPECT_EQ(tutorial->targetHandle.get(), HandleOf("A")->transform());
  Pull("A");
  h.RunFor(1.6);
  // C is still in the level, but the tutorial list is used up, and that alone decides.
  EXPECT_FALSE(tutorial->IsShown());
}

TEST_F(TutorialTest, ShowingTheTutorialOnALevelWithoutTutorialHooksHidesTheFinger) {
  AddFinger();
  Play({{"A", {0, 0, 0}, {0, 1, 0}}});
  // Switched on first, so that only ShowTutorial can be what hides it.
  tutorial->_tutorialElement->gameObject()->SetActive(true);
  tutorial->ShowTutorial(gc->Level.get());
  EXPECT_FALSE(tutorial->IsShown());
}

}  // namespace
}  // namespace tugwick_test
