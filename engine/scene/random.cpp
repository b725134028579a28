/*
 * Draws random numbers from a seedable generator; the static Random calls use the one held by the
 * current world.
 */
#include "engine/scene/random.h"

#include "engine/scene/world.h"

namespace engine {

int RandomState::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends, hence hi - 1: Range(0, 3) gives 0, 1 or 2. The check
  // above keeps its bounds in order.
  return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
}

float RandomState::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * value();
}

float RandomState::value() { return static_cast<float>(gen_() / static_cast<double>(std::mt19937::max())); }

int Random::Range(int lo, int hi) { return World::Current().random().Range(lo, hi); }
float Random::Range(float lo, float hi) { return World::Current().random().Range(lo, hi); }
float Random::value() { return World::Current().random().value(); }
void Random::InitState(uint32_t seed) { World::Current().random().InitState(seed); }

}  // namespace engine
