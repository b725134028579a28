// The utility kit's random draws: one uniform generator per thread, so kit code running on two
// threads never shares generator state. Unseeded, a thread's generator starts from the system's
// entropy source; InitState makes this thread's draws reproducible.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace GameExtension::KitRandom {

std::mt19937& Generator();  // this thread's
void InitState(uint32_t seed);
// A uniform integer in [minInclusive, maxExclusive).
int Range(int minInclusive, int maxExclusive);

// Removes a uniformly chosen element from the list (keeping the others in order) and returns it.
template <class T>
T TakeRandomItem(std::vector<T>& list) {
  if (list.empty()) throw std::invalid_argument("list's Count is 0");
  auto at = list.begin() + Range(0, static_cast<int>(list.size()));
  T item = std::move(*at);
  list.erase(at);
  return item;
}

}  // namespace GameExtension::KitRandom
