// The host's ad-unit identifiers by layout ("adunit-" and 16 hexadecimal digits; the host maps
// them to its ad SDK's units), and the random pick that goes with them.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/random.h"

namespace PlatformSDK {

struct ADID {
  static constexpr const char* verticalGrid = "adunit-6f1c2a9d3b7e4058";
  static constexpr std::array<const char*, 3> singleGrid = {"adunit-a83d5e0f71c9b246", "adunit-2c47b9e6d0158af3",
                                                            "adunit-e905f3a1b8d2467c"};
  static constexpr const char* horizontalFiveGrid = "adunit-5b0e8c3f94a1d72e";
  static constexpr const char* fullGridWithX = "adunit-d4f6a2871ce03b95";

  // Moves up to `pick` elements out of `list`, each at an engine random index among those left;
  // returns them in the order drawn.
  template <class T>
  static std::vector<T> RandomChoose(std::vector<T>& list, int pick) {
    std::vector<T> out;
    while (!list.empty() && static_cast<int>(out.size()) < pick) {
      int i = engine::Random::Range(0, static_cast<int>(list.size()));
      out.push_back(list[static_cast<size_t>(i)]);
      list.erase(list.begin() + i);
    }
    return out;
  }
};

}  // namespace PlatformSDK
