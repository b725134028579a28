/*
 * Keeps a Mersenne Twister for each thread and draws integers from it.
 */
#include "kit/kit_random.h"

#include <cassert>

namespace GameExtension::KitRandom {

std::mt19937& Generator() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return generator;
}

void InitState(uint32_t seed) { Generator().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  assert(minInclusive < maxExclusive && "KitRandom::Range needs a non-empty range");
  // The distribution includes both ends, hence the minus 1: Range(0, 7) yields 0 to 6.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

}  // namespace GameExtension::KitRandom
