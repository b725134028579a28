// The engine's random generator, one per world, seedable for tests. Integer ranges exclude
// their upper bound; float ranges include both ends.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomState {
 public:
  explicit RandomState(uint32_t seed) : gen_(seed) {}
  void InitState(uint32_t seed) { gen_.seed(seed); }
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float value();  // [0, 1]
  std::mt19937& generator() { return gen_; }

 private:
  std::mt19937 gen_;
};

// Static use of the current world's generator.
struct Random {
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static void InitState(uint32_t seed);
};

}  // namespace engine
