// The object pool: last in, first out, factory only when empty, handles that run a callback.
#include "framework/pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using GameExtension::Pool;

namespace {

// Runs a pool of strings whose factory numbers what it makes, so "new1" proves a factory call and
// "a" or "b" a returned object. Get takes the latest returned object and calls the factory when
// none is idle. A handle wraps one object, and returning it puts that object back.
class PoolTest : public ::testing::Test {
 protected:
  int made = 0;
  Pool<std::string> pool{[this] { return "new" + std::to_string(++made); }};
};

TEST_F(PoolTest, NewPoolIsEmptyAndGetCallsTheFactory) {
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.Get(), "new1");
  EXPECT_EQ(pool.Get(), "new2");
}

TEST_F(PoolTest, ReturnedObjectsComeBackLastInFirstOut) {
  pool.Return("a").Return("b");  // never handed out: still taken
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.Get(), "b");
  EXPECT_EQ(pool.Get(), "a");
  EXPECT_EQ(made, 0);
  EXPECT_EQ(pool.Get(), "new1");
}

TEST_F(PoolTest, ObjectReturnedTwiceIsHandedOutTwice) {
  // Duplicates are not filtered: two entries are kept, and each Get takes one.
  pool.Return("a").Return("a");
  EXPECT_EQ(pool.Get(), "a");
  EXPECT_EQ(pool.Get(), "a");
}

TEST_F(PoolTest, HandleRunsItsCallbackOnceBeforeTheObjectIsIdle) {
  auto handle = pool.GetPooledObj();
  EXPECT_EQ(handle.Pool, &pool);
  EXPECT_EQ(handle.Obj, "new1");
  std::vector<int> idleAtCallback;
  // Noting Count inside the callback fixes the order: 0 here and 1 after Return.
  handle.OnReturn = [&] { idleAtCallback.push_back(pool.Count()); };
  handle.Return();
  EXPECT_EQ(idleAtCallback, std::vector<int>{0});
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.Get(), "new1");
}

TEST_F(PoolTest, HandleWithoutCallbackReturnsItsObject) {
  auto handle = pool.GetPooledObj();
  pool.Return(handle);
  EXPECT_EQ(pool.Get(), "new1");
}

}  // namespace
