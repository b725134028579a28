// The Tugwick automatic player through the real input path.
#include <gtest/gtest.h>

#include "app/autoplay/tugwick_player.h"

namespace autoplay_test {
namespace {

using namespace Tugwick;

TEST(Autoplay, ClearsTheFirstLevelsThroughTheRealInputPath) {
  AutoplayOptions o;
  o.levels = 3;
  EXPECT_EQ(RunAutoplay(o), 0);
}

}  // namespace
}  // namespace autoplay_test
