// The callback list under the hubs: removal, changes during a raise, failures and many threads.
#include "framework/multicast_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Utilities::MulticastEvent;

namespace {

// Exercises the callback list with named listeners that append what they hear to one shared log.
// Comparing that log with an expected list checks which callbacks ran and in what order. The log
// outlives each test, so the fixture clears it first. It has no lock, which is why the thread test
// counts subscriptions and raises nothing.
std::vector<std::string> eventLog;

// The event and b pointers are needed by LeaveAndAddB alone and must be set before it is raised.
struct Listener {
  std::string name;
  MulticastEvent<int>* event = nullptr;
  void Hear(int v) { eventLog.push_back(name + ":" + std::to_string(v)); }
  void Other(int v) { eventLog.push_back(name + ":other " + std::to_string(v)); }
  void Throw(int) { throw std::runtime_error("listener failed"); }
  void LeaveAndAddB(int v);
  Listener* b = nullptr;
};

void Listener::LeaveAndAddB(int v) {
  eventLog.push_back(name + ":leave " + std::to_string(v));
  // The callback edits the list that is calling it. Raise 1 still goes on to A's Hear, and B is
  // first heard in raise 2.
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
  event.Add(&a, &Listener::Hear);  // twice: runs twice
  event.Add(&a, &Listener::Other);
  event.Raise(1);
  // The third entry goes, not the first, so raise 2 runs A before B. Removing the first would give
  // "B:2" ahead of "A:2".
  event.Remove(&a, &Listener::Hear);
  event.Remove(&b, &Listener::Other);  // not subscribed: no change, no error
  event.Raise(2);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:1", "B:1", "A:1", "A:other 1", "A:2", "B:2", "A:other 2"}));
}

TEST_F(EventListTest, ChangesDuringARaiseApplyToLaterRaisesOnly) {
  a.event = &event;
  a.b = &b;
  event.Add(&a, &Listener::LeaveAndAddB);
  event.Add(&a, &Listener::Hear);
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:leave 1", "A:1", "A:2", "B:2"}));
}

TEST_F(EventListTest, FailingCallbackReachesTheRaiserAndStopsTheRest) {
  event.Add(&a, &Listener::Hear);
  event.Add(&a, &Listener::Throw);
  event.Add(&b, &Listener::Hear);
  EXPECT_THROW(event.Raise(1), std::runtime_error);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:1"}));
}

TEST_F(EventListTest, SubscriptionsFromManyThreadsAreAllKept) {
  constexpr int kThreads = 4, kEach = 200;
  // Sized before any thread starts, so the element addresses given to the event stay valid.
  std::vector<Listener> listeners(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) event.Add(&listeners[t], &Listener::Hear);
      // Each thread removes only its own pairs, after adding them: 200 - 100 leaves 100, and four
      // threads leave 400.
      for (int i = 0; i < kEach / 2; ++i) event.Remove(&listeners[t], &Listener::Hear);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(event.Count(), static_cast<size_t>(kThreads * kEach / 2));
}

}  // namespace
