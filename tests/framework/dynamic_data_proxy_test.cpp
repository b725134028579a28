// The value proxy: required functions, who hears a Set, and with which value.
#include "framework/dynamic_data_proxy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using GameExtension::ArgumentNullError;
using GameExtension::DynamicDataProxy;

namespace {

// Exercises a proxy whose number lives in the fixture: the setter lambda writes stored and the
// getter reads it. Set runs the setter first, then calls the listeners in the order they were
// added, passing on its own argument. The views write name and value to one shared log, so one
// comparison shows who was told, in which order and with what.
struct View {
  std::string name;
  std::vector<std::string>* log;
  void Show(int v) { log->push_back(name + ":" + std::to_string(v)); }
};

class ProxyTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  int stored = 0;
  int setterCalls = 0;
  // The setter keeps at most 100, so a re-read would differ from the value passed.
  DynamicDataProxy<int> coin{[this](int v) {
                               ++setterCalls;
                               // The throw comes after the count but before the store, so a
                               // refused value leaves stored as it was.
                               if (v < 0) throw std::runtime_error("negative coins");
                               stored = std::min(v, 100);
                             },
                             [this] { return stored; }};
  View a{"A", &log}, b{"B", &log};
};

TEST(ProxyConstruction, NamesTheFirstMissingFunction) {
  std::function<void(int)> setter = [](int) {};
  std::function<int()> getter = [] { return 0; };
  struct Case {
    std::function<void(int)> setter;
    std::function<int()> getter;
    const char* param;
  };
  // With both functions missing the error names _setter, which shows that the setter is checked
  // first.
  for (const Case& c :
       {Case{setter, nullptr, "_getter"}, Case{nullptr, nullptr, "_setter"}, Case{nullptr, getter, "_setter"}}) {
    try {
      DynamicDataProxy<int> p(c.setter, c.getter);
      // Reached only when the constructor did not throw; without it, such a run would pass
      // unnoticed.
      ADD_FAILURE() << "expected a null-argument error for " << c.param;
    } catch (const ArgumentNullError& e) {
      EXPECT_EQ(e.paramName, c.param);
      EXPECT_NE(std::string(e.what()).find(c.param), std::string::npos);
    }
  }
}

TEST_F(ProxyTest, EverySetReachesEachListenerWithThePassedValue) {
  coin.OnValueChange.Add(&a, &View::Show);
  coin.OnValueChange.Add(&b, &View::Show);
  // Set does not compare with the old value: stored is already 0, yet both listeners are told.
  coin.Set(0);  // the value already held
  // The setter cuts 150 down to 100, so Get answers 100 while the listeners hear 150.
  coin.Set(150);
  EXPECT_EQ(coin.Get(), 100);
  EXPECT_EQ(log, (std::vector<std::string>{"A:0", "B:0", "A:150", "B:150"}));
}

TEST_F(ProxyTest, ListenerAddedTwiceHearsTwiceUntilRemovedOnce) {
  coin.OnValueChange.Add(&a, &View::Show);
  coin.OnValueChange.Add(&b, &View::Show);
  coin.OnValueChange.Add(&a, &View::Show);
  coin.Set(1);
  // This takes out A's later entry and leaves A, B. Had the first one gone, the log would end with
  // B:2, A:2.
  coin.OnValueChange.Remove(&a, &View::Show);
  coin.Set(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A:1", "B:1", "A:1", "A:2", "B:2"}));
}

TEST_F(ProxyTest, WithoutListenersSetOnlyCallsTheSetter) {
  coin.Set(5);
  EXPECT_EQ(setterCalls, 1);
  EXPECT_EQ(stored, 5);
  EXPECT_TRUE(log.empty());
}

TEST_F(ProxyTest, FailingSetterTellsNoListener) {
  coin.OnValueChange.Add(&a, &View::Show);
  EXPECT_THROW(coin.Set(-1), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

TEST_F(ProxyTest, ReadsAsItsValueInArithmetic) {
  coin.OnValueChange.Add(&a, &View::Show);
  // The proxy converts to its value, so this sets 0 + 10 and the next line sets 10 - 3.
  coin.Set(coin + 10);
  coin.Set(coin - 3);
  EXPECT_EQ(coin.Get(), 7);
  EXPECT_EQ(log, (std::vector<std::string>{"A:10", "A:7"}));
}

}  // namespace
