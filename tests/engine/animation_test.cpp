/*
 * Plays one scale clip by direct steps and by harness frames, and checks the transform at the
 * start, midway and past the end, then asks for an unknown clip.
 */
#include "engine/scene/animation.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

using namespace engine;

TEST(Animation, PlaysKeyframesShowsTheFirstPoseAtOnceAndKeepsTheLastOne) {
  Harness h;
  auto* a = GameObject::Create("A")->AddComponent<Animation>();
  AnimationClip clip{"grow", 1.0f, false, {{"", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {1, {3, 3, 3}}}}}};
  a->clips.push_back(clip);
  ASSERT_TRUE(a->Play("grow"));
  EXPECT_EQ(a->transform()->localScale.get(), Vector3(1, 1, 1));
  // Halfway between scale 1 and scale 3 gives 2.
  a->Advance(0.5f);
  EXPECT_NEAR(a->transform()->localScale->x, 2, 1e-5);
  // With 0.5 s already played, this passes the clip's end at 1 s.
  h.RunFor(1.0);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->transform()->localScale.get(), Vector3(3, 3, 3));
  LogCapture log;
  EXPECT_FALSE(a->Play("missing"));
  EXPECT_TRUE(log.Contains("no animation \"missing\""));
}
