// Resumable routines: when they run, what they wait for, and what stops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Counts live coroutine frames, to prove stopped routines are freed.
struct Counted {
  // Shared by the whole test program, so a check for 0 holds only if frames from earlier tests
  // were freed too.
  static inline int alive = 0;
  Counted() { ++alive; }
  // Copies are counted as well, because each copy's destructor will subtract one.
  Counted(const Counted&) { ++alive; }
  ~Counted() { --alive; }
};

class Host : public Component {
 public:
  std::vector<std::string> log;
  // The name is taken by value: a coroutine keeps its parameters in its frame, so the text
  // outlives the caller's temporary string across the waits.
  Routine Steps(std::string name) {
    // Lives in the coroutine frame, so it is destroyed when the routine finishes or when its
    // suspended frame is freed.
    Counted c;
    log.push_back(name + ":0");
    co_await NextFrame();
    log.push_back(name + ":1");
    co_await WaitForSeconds(1.0);
    log.push_back(name + ":2");
  }
  Routine Child() {
    log.push_back("child:in");
    co_await NextFrame();
    log.push_back("child:out");
  }
  Routine Parent() {
    log.push_back("parent:in");
    co_await Child();
    log.push_back("parent:out");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = GameObject::Create("Host");
    host = go->AddComponent<Host>();
  }
  Harness h;
  GameObject* go = nullptr;
  Host* host = nullptr;
};

}  // namespace

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
  host->StartCoroutine(host->Steps("a"));
  EXPECT_EQ(host->log, (std::vector<std::string>{"a:0"}));
  h.Frame();
  EXPECT_EQ(host->log.back(), "a:1");
}

TEST_F(RoutineTest, SecondsAreGameTimeAndStopAtTimeScaleZero) {
  host->StartCoroutine(host->Steps("a"));
  // This frame passes NextFrame and enters the one-second wait, so the time scale drops to 0 in
  // the middle of that wait.
  h.Frame();
  Time::SetTimeScale(0);
  h.RunFrames(120);
  EXPECT_EQ(host->log.back(), "a:1");
  Time::SetTimeScale(1);
  // Slightly more than the full second, so rounding in the frame steps cannot leave the wait just
  // short.
  h.RunFor(1.05);
  EXPECT_EQ(host->log.back(), "a:2");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
  host->StartCoroutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent:in", "child:in"}));
  // One frame is enough for both: the child resumes and ends, and its parent goes on in the same
  // frame.
  h.Frame();
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent:in", "child:in", "child:out", "parent:out"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutinesAndFreesThem) {
  RoutineHandle r = host->StartCoroutine(host->Steps("a"));
  go->SetActive(false);
  EXPECT_TRUE(r.IsDone());
  EXPECT_EQ(Counted::alive, 0);
  go->SetActive(true);
  // Two seconds would cover the frame wait and the one-second wait, so a routine that had survived
  // or restarted would have added to the log.
  h.RunFor(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"a:0"}));

  r = host->StartCoroutine(host->Steps("b"));
  EXPECT_EQ(Counted::alive, 1);
  Destroy(go);
  // Checked before another frame runs: the routine has to end within the Destroy call, and the
  // handle must still answer afterwards.
  EXPECT_TRUE(r.IsDone());
  EXPECT_EQ(Counted::alive, 0);
  h.RunFor(2);  // nothing resumes into the freed component
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopThem) {
  host->StartCoroutine(host->Steps("a"));
  host->SetEnabled(false);
  h.RunFor(1.5);
  EXPECT_EQ(host->log.back(), "a:2");
}

TEST_F(RoutineTest, StopByHandleAndWaitingForAnotherRoutine) {
  RoutineHandle a = host->StartCoroutine(host->Steps("a"));
  struct Waiter : Component {
    RoutineHandle target;
    bool resumed = false;
    Routine Wait() {
      // Waits on a handle to a routine that another component started; it does not run that
      // routine as a child.
      co_await target;
      resumed = true;
    }
  };
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->target = a;
  w->StartCoroutine(w->Wait());
  h.Frame();
  EXPECT_FALSE(w->resumed);
  // Being stopped counts as finished for whoever waits, but the waiter resumes in the next frame.
  // The log stays at a:1 because the second wait was cut short.
  host->StopCoroutine(a);
  h.Frame();
  EXPECT_TRUE(w->resumed);
  EXPECT_EQ(host->log.back(), "a:1");
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrameAndAFailingRoutineIsLoggedAndEnded) {
  int tests = 0;
  bool flag = false;
  struct C : Component {
    Routine Wait(int* tests, bool* flag) {
      // The lambda refers to the parameters, which stay valid while suspended because they live in
      // the coroutine frame. The pointers lead to the test's locals, which must outlive the
      // routine.
      co_await WaitUntil([&] {
        ++*tests;
        return *flag;
      });
    }
  };
  auto* c = go->AddComponent<C>();
  RoutineHandle r = c->StartCoroutine(c->Wait(&tests, &flag));
  // Three frames give exactly three tests, so starting the routine does not itself test the
  // condition.
  h.RunFrames(3);
  EXPECT_EQ(tests, 3);
  flag = true;
  h.Frame();
  EXPECT_TRUE(r.IsDone());

  LogCapture log;
  RoutineHandle t = host->StartCoroutine(host->Throws());
  // The throw comes after a frame wait, so it happens inside this frame and not in StartCoroutine;
  // the frame must contain it.
  h.Frame();
  EXPECT_TRUE(t.IsDone());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

// Work that a scene's first picture need not wait for goes on in the frame after the scene was
// first drawn: whether the scene was built before any frame (as a window builds its first one) or
// at the end of a frame; a scene loaded later is waited for anew.
TEST_F(RoutineTest, WaitingForTheSceneDrawnGoesOnInTheFrameAfterItsFirstPicture) {
  struct C : Component {
    int64_t resumedIn = -1;
    Routine Wait() {
      co_await WaitForSceneDrawn();
      resumedIn = Time::frameCount();
    }
  };
  World& w = h.world();
  GameObject* keeper = GameObject::Create("Keeper");
  // The waiting component has to survive both scene loads, or its routine would be stopped with
  // its object.
  DontDestroyOnLoad(keeper);
  auto* c = keeper->AddComponent<C>();

  w.LoadSceneNow("TestEmpty");
  ASSERT_EQ(w.activeScene().name, "TestEmpty");
  EXPECT_FALSE(w.activeScene().isDrawn());
  c->StartCoroutine(c->Wait());
  h.Frame();
  EXPECT_TRUE(w.activeScene().isDrawn());
  EXPECT_EQ(c->resumedIn, -1) << "before the scene's first picture";
  h.Frame();
  EXPECT_EQ(c->resumedIn, Time::frameCount());

  // The load is carried out at the end of the next frame, too late for that frame's picture. One
  // more frame draws the scene, and the one after it resumes the routine.
  w.LoadScene("TestEmpty2");
  h.Frame();  // built at its end
  ASSERT_EQ(w.activeScene().name, "TestEmpty2");
  // Cleared because it still holds the frame number from the first wait.
  c->resumedIn = -1;
  c->StartCoroutine(c->Wait());
  h.Frame();
  EXPECT_EQ(c->resumedIn, -1);
  h.Frame();
  EXPECT_EQ(c->resumedIn, Time::frameCount());
}
