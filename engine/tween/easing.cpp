// The easing curves: an enum indexes a table of pure functions.
#include <cmath>
#include <iterator>

#include "engine/tween/tween.h"

namespace engine {

// ---- easing -------------------------------------------------------------------------------------

namespace {

constexpr float kPi = Mathf::PI;
// NaN stands for "not given", so an explicit 0 still counts as a real overshoot or amplitude.
float Or(float v, float fallback) { return std::isnan(v) ? fallback : v; }

float Linear(float t, float, float) { return t; }
float InSine(float t, float, float) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t, float, float) { return std::sin(t * kPi / 2); }
float InOutSine(float t, float, float) { return -(std::cos(kPi * t) - 1) / 2; }

template <int N>
float Pow(float x) {
  float r = x;
  for (int i = 1; i < N; ++i) r *= x;
  return r;
}
template <int N>
float InPow(float t, float, float) {
  return Pow<N>(t);
}
template <int N>
float OutPow(float t, float, float) {
  return 1 - Pow<N>(1 - t);
}
template <int N>
float InOutPow(float t, float, float) {
  // The factor 2^(N-1) makes the halves meet at 0.5: for N = 2, t = 0.5 gives 2 * 0.25 on the left
  // and 1 - 1/2 on the right.
  return t < 0.5f ? Pow<N - 1>(2.0f) * Pow<N>(t) : 1 - Pow<N>(-2 * t + 2) / 2;
}

// At t = 0 this is 2^-10, about 0.001, not 0; Evaluate answers the end points itself, so the small
// jump never shows as a wrong end value.
float InExpo(float t, float, float) { return std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t, float, float) { return 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t, float, float) {
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float InCirc(float t, float, float) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t, float, float) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t, float, float) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
}

constexpr float kBackOvershoot = 1.70158f;
float InBack(float t, float a, float) {
  float s = Or(a, kBackOvershoot);
  // Equals t * t * ((s + 1) * t - s), so it stays below zero until t = s / (s + 1), about 0.63
  // with the default overshoot.
  return (s + 1) * t * t * t - s * t * t;
}
float OutBack(float t, float a, float) {
  float s = Or(a, kBackOvershoot), u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}
float InOutBack(float t, float a, float) {
  float s = Or(a, kBackOvershoot) * 1.525f;
  if (t < 0.5f) return (4 * t * t * ((s + 1) * 2 * t - s)) / 2;
  float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// Amplitude and phase shift of the elastic curves (an amplitude below 1 is raised to 1).
struct Elastic {
  float amplitude, shift, period;
  // An amplitude below 1 would push 1 / amplitude out of asin's domain and yield NaN. At exactly
  // 1, asin gives pi/2, so the other branch also comes to period / 4. Either shift makes Wave(0,
  // 0) equal -1, which is what lets the curves start or end on their exact values.
  Elastic(float a, float p) : amplitude(Or(a, 1.0f)), period(p) {
    if (amplitude < 1) {
      amplitude = 1;
      shift = period / 4;
    } else {
      shift = period / (2 * kPi) * std::asin(1 / amplitude);
    }
  }
  // amplitude · 2^(decay) · sin((u - shift) · 2π / period)
  float Wave(float decay, float u) const {
    return amplitude * std::pow(2.0f, decay) * std::sin((u - shift) * 2 * kPi / period);
  }
};
float InElastic(float t, float a, float p) { return -Elastic(a, Or(p, 0.3f)).Wave(10 * (t - 1), t - 1); }
float OutElastic(float t, float a, float p) { return 1 + Elastic(a, Or(p, 0.3f)).Wave(-10 * t, t); }
float InOutElastic(float t, float a, float p) {
  Elastic e(a, Or(p, 0.45f));
  float u = 2 * t - 1;
  // At t = 0.5, u is 0 and the wave is -1, so both branches give 0.5 and join without a step.
  return t < 0.5f ? -e.Wave(10 * u, u) / 2 : 1 + e.Wave(-10 * u, u) / 2;
}

float OutBounce(float t, float, float) {
  constexpr float n = 7.5625f, d = 2.75f;
  // Four parabolas of equal steepness. Since d * d equals n, the first reaches 1 exactly at t = 1
  // / d. The later ones shift t to their own centre and lift the result: t = 0.5 becomes about
  // -0.045 and gives 0.0156 + 0.75 = 0.7656.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t, float, float) { return 1 - OutBounce(1 - t, 0, 0); }
float InOutBounce(float t, float, float) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t, 0, 0)) / 2 : (1 + OutBounce(2 * t - 1, 0, 0)) / 2;
}

using EaseFn = float (*)(float, float, float);
// Indexed by Ease; the order is the enum's.
constexpr EaseFn kEases[] = {
    Linear,    InSine,      OutSine,    InOutSine,    InPow<2>,    OutPow<2>, InOutPow<2>, InPow<3>,
    OutPow<3>, InOutPow<3>, InPow<4>,   OutPow<4>,    InOutPow<4>, InPow<5>,  OutPow<5>,   InOutPow<5>,
    InExpo,    OutExpo,     InOutExpo,  InCirc,       OutCirc,     InOutCirc, InBack,      OutBack,
    InOutBack, InElastic,   OutElastic, InOutElastic, InBounce,    OutBounce, InOutBounce,
};
// Catches a missing or extra entry, but not two entries in the wrong order.
static_assert(std::size(kEases) == static_cast<size_t>(Ease::InOutBounce) + 1, "one curve per Ease");

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  // Exact ends hide the rounding of the curves and keep t inside 0..1, which the square roots of
  // the circular curves need.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return kEases[static_cast<size_t>(ease)](t, overshootOrAmplitude, period);
}

}  // namespace engine
