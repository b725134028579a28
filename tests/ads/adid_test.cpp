// The ad-unit identifiers' form and the random pick: what it takes leaves the list, nothing is
// taken twice or made up, and no more than the list holds.
#include "ads/adid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"

namespace {

using PlatformSDK::ADID;

TEST(ADID, EveryIdentifierIsAnAdUnitWithSixteenHexDigits) {
  std::vector<std::string> ids = {ADID::verticalGrid, ADID::horizontalFiveGrid, ADID::fullGridWithX};
  ids.insert(ids.end(), ADID::singleGrid.begin(), ADID::singleGrid.end());
  for (const std::string& id : ids) EXPECT_TRUE(std::regex_match(id, std::regex("adunit-[0-9a-f]{16}"))) << id;
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "six different units";
}

TEST(ADID, RandomChooseMovesUpToPickElementsOutOfTheList) {
  engine::Harness h;  // the engine's random generator
  struct Case {
    int size, pick, taken;
  } cases[] = {{5, 2, 2}, {5, 5, 5}, {3, 7, 3}, {4, 0, 0}, {0, 2, 0}};
  for (const Case& c : cases) {
    for (int round = 0; round < 20; ++round) {
      std::vector<int> list;
      for (int i = 0; i < c.size; ++i) list.push_back(i * 10);
      std::vector<int> taken = ADID::RandomChoose(list, c.pick);
      ASSERT_EQ(static_cast<int>(taken.size()), c.taken) << c.size << " pick " << c.pick;
      EXPECT_EQ(static_cast<int>(list.size()), c.size - c.taken);
      std::vector<int> all = taken;
      all.insert(all.end(), list.begin(), list.end());
      std::sort(all.begin(), all.end());
      for (int i = 0; i < c.size; ++i) EXPECT_EQ(all[static_cast<size_t>(i)], i * 10) << "each element once";
    }
  }
}

}  // namespace
