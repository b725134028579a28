// The event hub: who hears a raise, in which order, and what a raise does with the list it read.
#include "framework/u_event_handler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

using Utilities::MulticastEvent;
using Utilities::UEventHandler;

// Stands in for the goods game's shelf.
namespace GamePlay {
// Subscribes components and plain objects to events and compares the lines their callbacks write
// to a shared log. UEventHandler gives each world its own named events, with accessors such as
// LevelPass() for adding and removing handlers and separate functions for raising. The last tests
// use MulticastEvent directly: a raise calls the entries that were present when it began, in the
// order they were added. Container is there as an object argument whose id can be checked.
class Container {
 public:
  int id = 0;
};
}  // namespace GamePlay
using GamePlay::Container;

namespace {

std::vector<std::string> eventLog;

// A screen-like subscriber: subscribes while active, like the game's listeners do.
class LevelScreen : public engine::Component {
 public:
  void CloseFrozen() { eventLog.push_back(name() + ":closeFrozen"); }
  void HandleLevelPass() { eventLog.push_back(name() + ":handleLevelPass"); }
  void ShowFrozen(float seconds) {
    eventLog.push_back(name() + ":frozen " + std::to_string(static_cast<int>(seconds)));
  }
  void StartCombo(int combo) { eventLog.push_back(name() + ":combo " + std::to_string(combo)); }
  void DanTui(engine::Vector3 pos, Container* c) {
    eventLog.push_back(name() + ":dantui " + std::to_string(static_cast<int>(pos.x)) + " " + std::to_string(c->id));
  }

 protected:
  void OnEnable() override {
    // LevelPass is subscribed twice with another event in between, so the tests can see that
    // CloseFrozen still runs before HandleLevelPass.
    UEventHandler::FrozenTime().Add(this, &LevelScreen::ShowFrozen);
    UEventHandler::LevelPass().Add(this, &LevelScreen::CloseFrozen);
    UEventHandler::StartCombo().Add(this, &LevelScreen::StartCombo);
    UEventHandler::LevelPass().Add(this, &LevelScreen::HandleLevelPass);
    UEventHandler::GenerateDanTui().Add(this, &LevelScreen::DanTui);
  }
  void OnDisable() override {
    // Each Add in OnEnable has its Remove here, with the same object and method. One left out
    // would keep calling an inactive screen and would run twice after it is activated again.
    UEventHandler::FrozenTime().Remove(this, &LevelScreen::ShowFrozen);
    UEventHandler::LevelPass().Remove(this, &LevelScreen::CloseFrozen);
    UEventHandler::StartCombo().Remove(this, &LevelScreen::StartCombo);
    UEventHandler::LevelPass().Remove(this, &LevelScreen::HandleLevelPass);
    UEventHandler::GenerateDanTui().Remove(this, &LevelScreen::DanTui);
  }
};

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override { eventLog.clear(); }
  // The object is active when the component is added, so OnEnable has run and the screen is
  // subscribed by the time this returns.
  LevelScreen* AddScreen(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<LevelScreen>();
  }
  engine::World world;
};

TEST_F(HubTest, RaisingWithoutSubscribersDoesNothing) {
  Container c;
  // Each raise here meets an empty list; it must return quietly without needing a handler.
  UEventHandler::OnCheckContainer();
  UEventHandler::OnHintClearGood(2);
  UEventHandler::OnFrozenTime(20);
  UEventHandler::OnLevelPass();
  UEventHandler::OnStartCombo(1);
  UEventHandler::OnStopCombo();
  UEventHandler::InvokeOnCombo();
  UEventHandler::OnHealthChange();
  UEventHandler::OnGenerateDanTui({1, 2, 3}, &c);
  UEventHandler::OnDragSuccess();
  UEventHandler::OnLevelFinishedPanel();
  UEventHandler::OnGameFail();
  UEventHandler::OnLeaveLevel();
  UEventHandler::OnGoldChange();
  UEventHandler::OnEnterLevel();
  EXPECT_TRUE(eventLog.empty());
}

TEST_F(HubTest, EachRaiseReachesItsOwnHandlersInSubscriptionOrderWithItsArguments) {
  AddScreen("A");
  AddScreen("B");
  Container shelf;
  shelf.id = 7;
  UEventHandler::OnLevelPass();
  UEventHandler::OnFrozenTime(20);
  UEventHandler::OnStartCombo(3);
  UEventHandler::OnGenerateDanTui({4, 0, 0}, &shelf);
  // No screen subscribes to this event, so it must add no line; a raise that reached other
  // handlers would show up in the log.
  UEventHandler::OnStopCombo();
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:closeFrozen", "A:handleLevelPass", "B:closeFrozen",
                                                "B:handleLevelPass", "A:frozen 20", "B:frozen 20", "A:combo 3",
                                                "B:combo 3", "A:dantui 4 7", "B:dantui 4 7"}));
}

TEST_F(HubTest, SubscriberActivatedAgainHearsEachRaiseOnce) {
  LevelScreen* screen = AddScreen("A");
  screen->gameObject()->SetActive(false);
  // The screen is inactive and misses this one. The single line for 2 shows that activating it
  // again did not double its entries.
  UEventHandler::OnStartCombo(1);
  screen->gameObject()->SetActive(true);
  UEventHandler::OnStartCombo(2);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:combo 2"}));
}

TEST_F(HubTest, DestroyedSubscriberHearsNothing) {
  LevelScreen* screen = AddScreen("A");
  engine::Destroy(screen->gameObject());
  // Raised before the frame that frees the object: the subscription has to be gone as soon as
  // Destroy returns, and stay gone afterwards.
  UEventHandler::OnLevelPass();
  world.Frame();
  UEventHandler::OnLevelPass();
  EXPECT_TRUE(eventLog.empty());
}

TEST_F(HubTest, EveryWorldStartsWithoutSubscribers) {
  AddScreen("A");
  {
    // The inner world is the current one inside this scope. When it ends, the outer world is
    // current again and A's subscriptions are untouched.
    engine::World inner;
    UEventHandler::OnLevelPass();
    EXPECT_TRUE(UEventHandler::LevelPass().Empty());
  }
  UEventHandler::OnLevelPass();
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:closeFrozen", "A:handleLevelPass"}));
}

// ---- the callback list itself ----------------------------------------------------------------

struct Listener {
  std::string name;
  MulticastEvent<int>* event = nullptr;
  void Hear(int v) { eventLog.push_back(name + ":" + std::to_string(v)); }
  void Other(int v) { eventLog.push_back(name + ":other " + std::to_string(v)); }
  void Throw(int) { throw std::runtime_error("listener failed"); }
  void LeaveAndAddB(int v);
  Listener* b = nullptr;
};

// Changes the list from inside a callback, taking out the entry that is running and adding one for
// b.
void Listener::LeaveAndAddB(int v) {
  eventLog.push_back(name + ":leave " + std::to_string(v));
  event->Remove(this, &Listener::LeaveAndAddB);
  event->Add(b, &Listener::Hear);
}

class EventListTest : public ::testing::Test {
 protected:
  void SetUp() override { eventLog.clear(); }
  MulticastEvent<int> event;
  Listener a{"A"}, b{"B"};
};

TEST_F(EventListTest, RemovalTakesTheMostRecentMatchingPairOnly) {
  event.Add(&a, &Listener::Hear);
  event.Add(&b, &Listener::Hear);
  // Entries are not made unique, so the same pair is called once for each time it was added.
  event.Add(&a, &Listener::Hear);  // twice: runs twice
  event.Add(&a, &Listener::Other);
  event.Raise(1);
  // The later of A's two Hear entries goes, which leaves A, B and Other; removing the first would
  // have put B:2 before A:2.
  event.Remove(&a, &Listener::Hear);
  // Both the object and the method must match; b is in the list, but with Hear.
  event.Remove(&b, &Listener::Other);  // not subscribed: no change, no error
  event.Raise(2);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:1", "B:1", "A:1", "A:other 1", "A:2", "B:2", "A:other 2"}));
}

TEST_F(EventListTest, ChangesDuringARaiseApplyToLaterRaisesOnly) {
  a.event = &event;
  a.b = &b;
  event.Add(&a, &Listener::LeaveAndAddB);
  event.Add(&a, &Listener::Hear);
  // The first raise works through the two entries it started with, so Hear on a still runs and b
  // is not called. The list is then a and b, which gives A:2 and B:2.
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:leave 1", "A:1", "A:2", "B:2"}));
}

TEST_F(EventListTest, FailingCallbackReachesTheRaiserAndStopsTheRest) {
  event.Add(&a, &Listener::Hear);
  event.Add(&a, &Listener::Throw);
  event.Add(&b, &Listener::Hear);
  // The exception passes through Raise to the caller. A has already been told and B, third in the
  // list, is not reached.
  EXPECT_THROW(event.Raise(1), std::runtime_error);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:1"}));
}

TEST_F(EventListTest, SubscriptionsFromManyThreadsAreAllKept) {
  constexpr int kThreads = 4, kEach = 200;
  // Sized once and not changed afterwards, so the addresses given to the event stay valid while
  // the threads run.
  std::vector<Listener> listeners(kThreads);
  std::vector<std::thread> threads;
  // t is captured by value because the loop goes on changing it while the threads are running.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) event.Add(&listeners[t], &Listener::Hear);
      for (int i = 0; i < kEach / 2; ++i) event.Remove(&listeners[t], &Listener::Hear);
    });
  // All threads must have finished before the count is read, and destroying a thread that was not
  // joined would end the program.
  for (auto& th : threads) th.join();
  // Each thread adds 200 entries and removes 100 of its own, so 4 * 100 = 400 remain; a lost
  // update would change that number.
  EXPECT_EQ(event.Count(), static_cast<size_t>(kThreads * kEach / 2));
}

}  // namespace
