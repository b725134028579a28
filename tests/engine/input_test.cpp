// Input state per frame as the harness drives it, and the camera's conversions.
#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Records what Update saw of the pointer each frame.
struct PointerProbe : Component {
  // Counting over frames shows how long a state lasts: a press reported for two frames would make
  // downs 2.
  int downs = 0, ups = 0, heldFrames = 0;
  Vector2 lastDown;
  float wheel = 0;
  int maxTouches = 0;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) {
      ++downs;
      lastDown = Input::mousePosition();
    }
    if (Input::GetMouseButtonUp(0)) ++ups;
    if (Input::GetMouseButton(0)) ++heldFrames;
    // Summed over frames, so a scroll that lingered into the frames of the pinch would push the
    // total past 2.
    wheel += Input::mouseScrollDelta().y;
    maxTouches = std::max(maxTouches, Input::touchCount());
  }
};

}  // namespace

TEST(Input, PressDragReleaseAreSeenOnceEachWithHeldFramesBetween) {
  Harness h;
  auto* p = GameObject::Create("P")->AddComponent<PointerProbe>();
  h.Frame();
  h.Drag({10, 20}, {100, 200}, 4);
  EXPECT_EQ(p->downs, 1);
  EXPECT_EQ(p->ups, 1);
  // The release frame does not count as held, which gives 1 + 4 = 5.
  EXPECT_EQ(p->heldFrames, 5);  // the press frame and four moves
  EXPECT_EQ(p->lastDown, Vector2(10, 20));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
  h.Scroll(2);
  h.Pinch({270, 480}, 100, 300, 4);
  EXPECT_FLOAT_EQ(p->wheel, 2);
  EXPECT_EQ(p->maxTouches, 2);
}

TEST(Camera, WorldPointsProjectToScreenAndRaysGoBackThroughThem) {
  Harness h;
  GameObject* go = GameObject::Create("Cam");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<Camera>();
  // The camera looks along +z from -10, so the origin lies at depth 10 and a point at z 4 lies at
  // depth 14.
  go->transform()->localPosition = Vector3(0, 0, -10);
  ASSERT_EQ(Camera::main(), cam);
  Vector2 center = h.ScreenOf({0, 0, 0});
  EXPECT_NEAR(center.x, 270, 1e-3);
  EXPECT_NEAR(center.y, 480, 1e-3);
  Vector3 world{1.5f, -2, 4};
  Vector3 s = cam->WorldToScreenPoint(world);
  EXPECT_NEAR(s.z, 14, 1e-4);
  Ray r = cam->ScreenPointToRay({s.x, s.y});
  // Walking the ray by the true distance lands on the point only if the ray passes through it and
  // its direction has length one.
  Vector3 back = r.GetPoint(Vector3::Distance(r.origin, world));
  EXPECT_NEAR(Vector3::Distance(back, world), 0, 1e-3);
  // s still carries the depth of 14 in z, which picks one point out of those along the ray.
  Vector3 again = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(Vector3::Distance(again, world), 0, 1e-3);
}
