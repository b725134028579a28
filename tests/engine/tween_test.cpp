/*
 * Checks easing curves by direct calls, and tweens by moving real transforms in a headless world
 * and comparing values after known amounts of time. The fixture sets up a world and a target; a
 * test starts tweens through the factories and then steps frames, and those frames alone drive the
 * tweens forward. Handles serve to control and query a tween, not to update it. Callbacks write to
 * a shared log or to local counters, or carry a counted object, which shows their order, their
 * number and when they are let go.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

using namespace engine;

namespace {

// Counts live copies: a tween that is freed drops the copies its callables hold.
struct LiveCopies {
  // Shared by the whole test program, so a test that expects 0 also relies on earlier tests having
  // released their copies. Declaring the copy constructor suppresses the implicit move, so a moved
  // lambda counts as a copy too and the destructor stays balanced.
  static inline int live = 0;
  LiveCopies() { ++live; }
  LiveCopies(const LiveCopies&) { ++live; }
  ~LiveCopies() { --live; }
};

class TweenTest : public ::testing::Test {
 protected:
  // Must stay ahead of t: members are initialised in order, and GameObject::Create needs the world
  // that the harness sets up.
  Harness h;
  Transform* t = GameObject::Create("Target")->transform();
  std::vector<std::string> log;

  // Steps are powers of two (or sums of them) so times add up exactly.
  void Run(double seconds, double step = 0.125) {
    // Rounds to a whole number of frames, so 1.25 at 0.3125 gives 4. A time that is no multiple of
    // the step runs slightly longer or shorter than asked.
    for (long i = std::lround(seconds / step); i > 0; --i) h.Frame(step);
  }
  float x() const { return t->localPosition.get().x; }
  // The callback keeps its own copy of the entry but only a pointer to the fixture, so it must not
  // be called after the test has ended.
  std::function<void()> Log(std::string entry) {
    return [this, entry] { log.push_back(entry); };
  }
};

}  // namespace

// ---- easing -------------------------------------------------------------------------------------

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number up to InOutBounce. A curve added after that one would not be covered
  // until this bound is moved.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    // Exact comparison on purpose: tweens are expected to land on their end values without a
    // rounding error, which starts with the curve giving exactly 0 and 1.
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0), 0.0f) << "ease " << e;
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1), 1.0f) << "ease " << e;
  }
}

// The expected values come from the usual formulas. InOutCubic at 0.75, for example, is 1 - (2 *
// 0.25)^3 / 2 = 0.9375, and InBack and OutBack mirror each other, so their two values at 0.5 add
// up to 1.
TEST(Easing, MidValuesFollowTheCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 1 - std::cos(Mathf::PI / 4)},
      {Ease::OutSine, 0.5f, std::sin(Mathf::PI / 4)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
      {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease);
}

TEST(Easing, BackOvershootAndElasticAmplitudeAreSettings) {
  // Without overshoot the back curve is a plain cubic: at 0.5 both give 1 - 0.5^3 = 0.875.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
  float peak = 0, bigPeak = 0;
  // Samples the curve in steps of 0.01 and keeps the highest value, so the test need not know at
  // which time the peak lies.
  for (float s = 0.01f; s < 1; s += 0.01f) {
    peak = std::max(peak, Easing::Evaluate(Ease::OutElastic, s));
    bigPeak = std::max(bigPeak, Easing::Evaluate(Ease::OutElastic, s, 2.0f));
  }
  EXPECT_GT(peak, 1.2f);  // springs past the end
  EXPECT_GT(bigPeak, peak);
}

// ---- timing -------------------------------------------------------------------------------------

TEST_F(TweenTest, DefaultEaseIsOutQuadAndASettingOfTheWorld) {
  // No ease is set here, so the value half way shows the default: 1 - 0.5^2 = 0.75.
  Tween a = DOLocalMoveX(t, 1, 1);
  Run(0.5);
  EXPECT_FLOAT_EQ(x(), 0.75f);
  EXPECT_EQ(static_cast<Ease>(DOTween::defaultEase), Ease::OutQuad);

  DOTween::defaultEase = Ease::Linear;
  t->localPosition = Vector3{};
  // The first tween is only half done. Left alive, it would go on writing x alongside the linear
  // one.
  a.Kill();
  DOLocalMoveX(t, 1, 1);
  Run(0.5);
  EXPECT_FLOAT_EQ(x(), 0.5f);

  // A second world becomes the current one and starts with its own default, so the Linear set
  // above does not leak into it.
  Harness other;
  EXPECT_EQ(static_cast<Ease>(DOTween::defaultEase), Ease::OutQuad);
}

TEST_F(TweenTest, LoopsOfEachTypeCarryTheStepOverTheLoopEnd) {
  struct Case {
    LoopType type;
    int loops;
    float at1_25, end;
  } cases[] = {
      {LoopType::Restart, 3, 0.25f, 1.0f},
      {LoopType::Yoyo, 2, 0.75f, 0.0f},
      {LoopType::Incremental, 3, 1.25f, 3.0f},
  };
  for (const Case& c : cases) {
    t->localPosition = Vector3{};
    int steps = 0;
    Tween tw = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Run(1.25, 0.3125);  // the frame from 0.9375 to 1.25 crosses the first loop end
    EXPECT_FLOAT_EQ(x(), c.at1_25) << static_cast<int>(c.type);
    // Brings the total to 4.375 seconds, past the end of the longest case, which lasts 3.
    Run(3.125, 0.3125);
    EXPECT_FLOAT_EQ(x(), c.end) << static_cast<int>(c.type);
    // The last loop also counts as a step, so the callback runs once for each loop.
    EXPECT_EQ(steps, c.loops);
    EXPECT_FALSE(tw.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
  Tween tw = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // 33 frames of 0.3125. Loops count from 0, so loop 10 is an even one and runs forwards.
  Run(10.3125, 0.3125);
  EXPECT_FLOAT_EQ(x(), 0.3125f);  // loop 10 runs forwards again
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_TRUE(std::isinf(tw.Duration()));
  tw.Complete();  // no end to go to
  EXPECT_TRUE(tw.IsPlaying());
}

TEST_F(TweenTest, GotoLandsInTheRightLoopAtOnce) {
  Tween yoyo = DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // The time divided by 0.5 is 2000001.25, a quarter into an odd loop, so x is 1 - 0.25. Floats
  // near a million are 0.0625 apart, which still holds 0.625 exactly.
  yoyo.Goto(1e6f + 0.625f);  // two million loops later, in a backward one
  EXPECT_FLOAT_EQ(x(), 0.75f);
  EXPECT_EQ(yoyo.CompletedLoops(), 2000001);

  Sequence s = DOTween::Sequence();
  s.Append(DOLocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear)).Append(DOLocalMoveZ(t, 1, 0.5f).SetEase(Ease::Linear));
  s.SetLoops(5);
  // One pass lasts 1 second, so 3.25 is 0.25 into the fourth: y is half way and z is back at its
  // start, although earlier passes had moved it to 1. The x of 0.75 is left from the first tween.
  s.Goto(3.25f);
  EXPECT_EQ(t->localPosition.get(), Vector3(0.75f, 0.5f, 0));
  // Jumps back over several loops. At 0.75 the y move is done and the z move half way.
  s.Goto(0.75f);
  EXPECT_EQ(t->localPosition.get(), Vector3(0.75f, 1, 0.5f));
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartAndKeepsTheRestOfTheStep) {
  // The start is read when the delay ends, not when the tween is made. From 0.5 to 1 with 0.0625
  // seconds gone, x is 0.5 + 0.5 * 0.0625 = 0.53125.
  DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  h.Frame(0.25);
  EXPECT_EQ(x(), 0.0f);
  t->localPosition = Vector3{0.5f, 0, 0};  // moved by someone else during the delay
  h.Frame(0.3125);                         // 0.0625 of it past the delay
  EXPECT_FLOAT_EQ(x(), 0.53125f);
}

TEST_F(TweenTest, IgnoringTimeScaleRunsOnRealTime) {
  float real = 0;
  int gameCalls = 0, realCalls = 0;
  Time::SetTimeScale(0);
  DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on real time, as the last argument does for the delayed call
  // below.
  Tween::To([] { return 0.0f; }, [&](float v) { real = v; }, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
  DOVirtual::DelayedCall(0.25f, [&] { ++gameCalls; });
  DOVirtual::DelayedCall(
      0.25f, [&] { ++realCalls; }, true);
  Run(0.5);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(realCalls, 1);
  Time::SetTimeScale(1);
  // The game-time call had gained nothing while the scale was 0, so it needs its full 0.25 seconds
  // now.
  Run(0.25);
  EXPECT_EQ(gameCalls, 1);
}

// ---- sequences ----------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacks) {
  // Append places an item at the end, Join at the start of the last appended one, and Insert at a
  // given time. The prepended interval then shifts everything already placed, so the callback
  // inserted at 0.25 runs at 0.75.
  Sequence s = DOTween::Sequence();
  s.Append(DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete(Log("move1")))  // 0.5 .. 1.5 after the prepend
      .Join(DOScale(t, 2, 0.5f).OnComplete(Log("scale")))                         // 0.5 .. 1
      .AppendInterval(0.5f)
      .AppendCallback(Log("callback"))                                                  // 2
      .Append(DOLocalMoveX(t, 3, 0.5f).SetEase(Ease::Linear).OnComplete(Log("move2")))  // 2 .. 2.5
      .InsertCallback(0.25f, Log("inserted"))                                           // 0.75
      .PrependInterval(0.5f)
      .OnComplete(Log("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Run(0.3125, 0.3125);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(t->localScale.get(), Vector3::one());
  // The second move runs from 1 to 3 and is 0.1875 of its 0.5 seconds in, so x is 1 + 2 * 0.375 =
  // 1.75. A start read when the sequence was built would have been 0.
  Run(1.875, 0.3125);  // at 2.1875: the second move started from where the first ended
  EXPECT_FLOAT_EQ(x(), 1.75f);
  EXPECT_EQ(t->localScale.get(), Vector3(2, 2, 2));
  Run(0.625, 0.3125);
  EXPECT_EQ(x(), 3.0f);
  // Order follows the timeline, not the order of the calls above. The second move and the sequence
  // both end at 2.5, and the child reports first.
  EXPECT_EQ(log, (std::vector<std::string>{"inserted", "scale", "move1", "callback", "move2", "sequence"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceDoesNotDriftWhateverTheFrames) {
  Sequence s = DOTween::Sequence();
  // Ten moves of 1 unit, each from where the one before ended, give a steady 10 units a second.
  // Neither 0.1 nor 1/60 is exact in binary, so time lost or gained at a seam would show up
  // against Elapsed.
  for (int i = 0; i < 10; ++i) s.Append(DOLocalMoveX(t, 1, 0.1f).SetRelative().SetEase(Ease::Linear));
  for (int i = 0; i < 37; ++i) h.Frame(1.0 / 60);
  EXPECT_NEAR(x(), 10 * s.Elapsed(), 1e-4f);
  EXPECT_NEAR(x(), 10 * 37 / 60.0f, 1e-3f);
  // 67 frames are about 1.117 seconds, past the end at 1, so x must now be exactly 10.
  for (int i = 0; i < 30; ++i) h.Frame(1.0 / 60);
  EXPECT_EQ(x(), 10.0f);
}

TEST_F(TweenTest, YoyoSequencePlaysItsChildrenBackwards) {
  Sequence s = DOTween::Sequence();
  s.Append(DOLocalMove(t, {-0.3f, -0.3f, -0.3f}, 0.5f).SetEase(Ease::InOutSine))
      .Join(DOScale(t, 0.5f, 0.5f).SetEase(Ease::InOutSine))
      .InsertCallback(0.5f, Log("turn"))
      .SetLoops(-1, LoopType::Yoyo);
  Run(0.25);
  Vector3 quarter = t->localPosition;
  // The pass back began at 0.5, so at 0.75 it has 0.25 left, the same place as on the way out.
  Run(0.5);  // 0.75: as far back as the quarter was forward
  EXPECT_NEAR(t->localPosition.get().x, quarter.x, 1e-5f);
  Run(0.25);
  EXPECT_EQ(t->localPosition.get(), Vector3{});
  EXPECT_EQ(t->localScale.get(), Vector3::one());
  // The callback sits on the turning point, where one pass ends and the next begins, and must
  // still run just once.
  EXPECT_EQ(log, std::vector<std::string>{"turn"});
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenTest, NestedSequenceRestartsWithEveryLoopOfItsParent) {
  Sequence inner = DOTween::Sequence();
  inner.Append(DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback(Log("inner"));
  Sequence outer = DOTween::Sequence();
  outer.Append(inner).Append(DOLocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear)).SetLoops(2);
  // The inner sequence takes 0.5 seconds, so at 0.875 the y move is 0.375 / 0.5 = 0.75 of the way.
  Run(0.875);
  EXPECT_EQ(t->localPosition.get(), Vector3(1, 0.75f, 0));
  Run(0.375);  // the second loop: both moves back at their start, the first half way again
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_EQ(t->localPosition.get().y, 0.0f);
  Run(0.75);
  EXPECT_EQ(t->localPosition.get(), Vector3(1, 1, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner"}));
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenTest, RewindingASequenceRestoresEveryStartValue) {
  Sequence s = DOTween::Sequence();
  s.Append(DOLocalMove(t, {0, 0, 60}, 1)).Append(DOScale(t, 0, 0.5f)).AppendCallback(Log("end"));
  // Stops half way through the scale and short of the callback at 1.5, so the single "end" in the
  // log can only come from the replay.
  Run(1.25);
  EXPECT_EQ(t->localPosition.get(), Vector3(0, 0, 60));
  s.Rewind();
  EXPECT_EQ(t->localPosition.get(), Vector3{});
  EXPECT_EQ(t->localScale.get(), Vector3::one());
  Run(1);
  EXPECT_EQ(t->localPosition.get(), Vector3{});  // stays rewound
  s.Restart();
  Run(1.5);
  EXPECT_EQ(t->localScale.get(), Vector3::zero());
  EXPECT_EQ(log, std::vector<std::string>{"end"});
}

// ---- control ------------------------------------------------------------------------------------

TEST_F(TweenTest, CompleteAndKill) {
  int completes = 0, kills = 0;
  // Puts x back to 0 and starts a counted tween, so the three ways of ending it below begin alike.
  auto make = [&] {
    t->localPosition = Vector3{};
    return DOLocalMoveX(t, 1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  };
  Tween a = make();
  Run(0.25);
  a.Complete();
  EXPECT_EQ(x(), 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);  // completed tweens are killed
  EXPECT_FALSE(a.IsActive());

  Tween b = make();
  Run(0.25);
  float where = x();
  b.Kill();
  Run(1);
  EXPECT_EQ(x(), where);  // stays where it was
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);

  Tween c = make();
  // Kill(true) completes first: x jumps to 1 and the completion is counted, although no frame has
  // run.
  c.Kill(true);
  EXPECT_EQ(x(), 1.0f);
  EXPECT_EQ(completes, 2);

  Tween empty;
  empty.Kill();  // empty handles ignore every call
  empty.SetEase(Ease::InBack).Restart();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, RewindRestartAndGoto) {
  int completes = 0;
  // Without SetAutoKill(false) the tween would be gone at its end and could not be restarted
  // below.
  Tween tw = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
  Run(0.5);
  tw.Rewind();
  EXPECT_EQ(x(), 0.0f);
  EXPECT_FALSE(tw.IsPlaying());
  Run(0.5);
  EXPECT_EQ(x(), 0.0f);
  // Rewind also pauses, so the tween moves again only after Play.
  tw.Play();
  Run(0.25);
  EXPECT_FLOAT_EQ(x(), 0.25f);

  Run(1);
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_TRUE(tw.IsActive());  // kept alive for replays
  EXPECT_EQ(completes, 1);
  tw.Restart();
  EXPECT_EQ(x(), 0.0f);
  Run(0.5);
  EXPECT_FLOAT_EQ(x(), 0.5f);

  tw.Goto(0.75f);
  EXPECT_FLOAT_EQ(x(), 0.75f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Goto(1);
  EXPECT_EQ(x(), 1.0f);
  EXPECT_EQ(completes, 1);  // jumps call nothing back
}

TEST_F(TweenTest, ChangeEndValueRestartsFromTheStartTowardsTheNewEnd) {
  Tween tw = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear);
  Run(0.5);
  // Keeps the start of 0 that was read first and begins again from there, now with 2 units in 2
  // seconds, so x is 1 after one second.
  tw.ChangeEndValue(2.0f, 2);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_TRUE(tw.IsPlaying());
  Run(1);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_FLOAT_EQ(tw.Duration(), 2.0f);

  t->localPosition = Vector3{5, 0, 0};
  tw.ChangeEndValue(6.0f, 1, true);  // start read again
  Run(0.5);
  EXPECT_FLOAT_EQ(x(), 5.5f);
}

TEST_F(TweenTest, FromAndRelative) {
  DOLocalMoveX(t, 5, 1).From();
  // From swaps the ends: 5 becomes the start, written before any frame runs, and the current 0
  // becomes the goal.
  EXPECT_EQ(x(), 5.0f);  // at once
  Run(1);
  EXPECT_EQ(x(), 0.0f);

  t->localPosition = Vector3{2, 0, 0};
  DOLocalMoveX(t, 3, 1).SetRelative();
  Run(1);
  EXPECT_EQ(x(), 5.0f);
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessAskedToTurnBeyond360) {
  DORotate(t, {0, 90, 0}, 1);
  Run(1);
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 90, 0)), 0, 0.01f);

  t->localRotation = Quaternion::identity();
  // 360 degrees is the same orientation as 0, so the short way would not turn at all. Half a turn
  // at half time shows that the full circle is made.
  DOLocalRotate(t, {0, 360, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(Quaternion::Angle(t->localRotation, Quaternion::identity()), 180, 0.01f);
  Run(0.5);
  EXPECT_NEAR(Quaternion::Angle(t->localRotation, Quaternion::identity()), 0, 0.01f);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOrStartNewOnes) {
  Tween tw = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetLoops(3);
  // Kills the tween from inside its own update. The time left over in that step must not start the
  // second loop, or x would leave 1.
  tw.OnStepComplete([&] { tw.Kill(); });
  Run(2);
  EXPECT_EQ(x(), 1.0f);  // stopped at the end of its first loop
  EXPECT_FALSE(tw.IsActive());

  // Starts a tween while the others are being updated. The new one gets no time from the current
  // step, so y still reads 1 after it.
  DOLocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { DOLocalMoveY(t, 0, 0.5f).SetEase(Ease::Linear); });
  Run(0.5);
  EXPECT_EQ(t->localPosition.get().y, 1.0f);
  Run(0.25);  // the follow-up started with the next step
  EXPECT_FLOAT_EQ(t->localPosition.get().y, 0.5f);
}

TEST_F(TweenTest, KillByTargetReachesIntoSequences) {
  Transform* other = GameObject::Create("Other")->transform();
  Tween own = DOLocalMoveX(t, 1, 1);
  Tween others = DOLocalMoveX(other, 1, 1);
  Sequence s = DOTween::Sequence();
  s.Append(DOScale(t, 3, 1)).Join(DOScale(other, 3, 1));
  // Counts the plain move and the scale inside the sequence. The sequence itself goes on, so the
  // other object still reaches scale 3.
  EXPECT_EQ(DOTween::Kill(t), 2);
  Run(1);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(t->localScale.get(), Vector3::one());
  EXPECT_EQ(other->localScale.get(), Vector3(3, 3, 3));
  EXPECT_FALSE(own.IsActive());

  DOLocalMoveZ(other, 1, 1);
  // Everything started earlier has ended or been killed by now, which leaves just the tween from
  // the line above.
  EXPECT_EQ(DOTween::ActiveTweenCount(), 1);
  EXPECT_EQ(DOTween::KillAll(), 1);
  EXPECT_EQ(DOTween::ActiveTweenCount(), 0);
}

// ---- targets that go away -----------------------------------------------------------------------

TEST_F(TweenTest, TweenOfADestroyedTargetNeverTouchesItAndIsFreed) {
  int updates = 0, callbacks = 0;
  GameObject* doomed = GameObject::Create("Doomed");
  GameObject* paused = GameObject::Create("Paused");
  Tween running = DOLocalMoveX(doomed->transform(), 1, 1)
                      .OnUpdate([&updates, c = LiveCopies()] { ++updates; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
  Tween idle = DOScale(paused->transform(), 2, 1).OnComplete([c = LiveCopies()] {});
  // A paused tween gets no updates, yet it must still be freed when its target goes.
  idle.Pause();
  Sequence s = DOTween::Sequence();
  s.Append(DOLocalMoveY(doomed->transform(), 1, 0.5f).OnUpdate([c = LiveCopies()] {}))
      .Append(DOLocalMoveY(t, 1, 0.5f))
      .AppendCallback(Log("sequence went on"));
  Run(0.25);
  EXPECT_EQ(updates, 2);

  Destroy(doomed);  // freed at the end of this frame; a later write would be a use after free
  Destroy(paused);
  Run(1);
  // Still 2: the tween stops from the Destroy call on, not only once the object has been freed.
  // Neither OnComplete nor OnKill is called for a lost target.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(running.IsActive());
  EXPECT_FALSE(idle.IsActive());
  EXPECT_EQ(LiveCopies::live, 0);  // every callable let go, though the handles remain
  EXPECT_EQ(t->localPosition.get().y, 1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"sequence went on"});
}

TEST_F(TweenTest, TweensOfAWorldAreFreedWithIt) {
  Tween kept;
  {
    Harness inner;
    // The handle is declared outside the inner world, so it outlives the tween and must then
    // report it as inactive.
    kept = DOVirtual::Float(0, 1, 1, [c = LiveCopies()](float) {});
    EXPECT_EQ(LiveCopies::live, 1);
  }
  EXPECT_EQ(LiveCopies::live, 0);
  EXPECT_FALSE(kept.IsActive());
}

// ---- shakes and punches -------------------------------------------------------------------------

TEST_F(TweenTest, ShakeFadesOutAndReturnsToItsOrigin) {
  const Vector3 origin{1, 2, 3};
  t->localPosition = origin;
  DOShakePosition(t, 1, 2, 10, 90, false, true).SetEase(Ease::Linear);
  float early = 0, late = 0;
  for (int i = 1; i <= 32; ++i) {
    h.Frame(1.0 / 32);
    Vector3 off = t->localPosition.get() - origin;
    // The strength of 2 limits each axis on its own, so the length of the offset may be greater
    // than 2.
    for (int a = 0; a < 3; ++a) EXPECT_LE(std::fabs(off[a]), 2.0f + 1e-4f);
    // Compares the largest offset in the first quarter with that in the last, since single frames
    // may lie near zero at any time.
    if (i <= 8) early = std::max(early, off.magnitude());
    if (i > 24) late = std::max(late, off.magnitude());
  }
  EXPECT_GT(early, 2 * late);
  EXPECT_EQ(t->localPosition.get(), origin);
}

TEST_F(TweenTest, SnappedShakesMoveByWholeUnitsAndRotationShakesEndOnTheStartRotation) {
  t->localPosition = Vector3{1, 2, 3};
  DOShakePosition(t, 0.5f, 5, 10, 90, true);
  for (int i = 0; i < 8; ++i) {
    h.Frame(1.0 / 16);
    Vector3 p = t->localPosition;
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.z, std::round(p.z));
  }
  Quaternion start = Quaternion::Euler(10, 20, 30);
  t->localRotation = start;
  DOShakeRotation(t, 0.5f, 45, 10, 0);  // randomness 0: back and forth along one line
  Run(0.25);
  // Makes sure the rotation really moved, as otherwise the exact match at the end would prove
  // nothing.
  EXPECT_GT(Quaternion::Angle(t->localRotation, start), 1.0f);
  Run(0.25);
  EXPECT_EQ(t->localRotation.get(), start);
}

TEST_F(TweenTest, PunchGoesOutFirstAndComesBack) {
  DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1).SetEase(Ease::Linear);
  h.Frame(0.1);  // the end of the first of five swings
  // The first swing reaches the full punch: 1 + 0.5.
  EXPECT_NEAR(t->localScale.get().x, 1.5f, 1e-4f);
  Run(0.5);
  EXPECT_EQ(t->localScale.get(), Vector3::one());
}

// ---- misuse -------------------------------------------------------------------------------------

TEST_F(TweenTest, MisuseIsCaughtByAssertions) {
  // Death tests run their statement in a child process; this style starts the test program afresh
  // for it instead of only forking. In builds without assertions EXPECT_DEBUG_DEATH simply runs
  // the statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Tween started = DOLocalMoveX(t, 1, 1);
  // One frame makes the tween start, which is what bars it from being appended.
  h.Frame(0.125);
  EXPECT_DEBUG_DEATH(DOTween::Sequence().Append(started), "before it starts");
  EXPECT_DEBUG_DEATH(started.ChangeEndValue(Color::red()), "same value type");
  Sequence s = DOTween::Sequence();
  Tween child = DOScale(t, 2, 1);
  s.Append(child);
  EXPECT_DEBUG_DEATH(child.Pause(), "inside a sequence");
}
