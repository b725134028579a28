// Tweens: the easing curves, the tween clock shared by value tweens and sequences, the manager that
// steps them, and the Transform factories.
//
// A tween's clock runs from 0 to duration × loops (seconds after its delay). Every move of the
// clock is a jump to an absolute time: values are computed from the time, never accumulated, and
// a step that crosses a loop end (or a child's end inside a sequence) carries the rest of the step
// on, so nothing drifts however the frames fall.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <variant>

#include "engine/scene/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

// ---- easing -------------------------------------------------------------------------------------

namespace {

// Turns frame time into property values. Factories build a core, register it with the current
// world's manager and return a handle to it; the manager's Update() steps each top-level core,
// which uses up its delay, moves its clock in MoveTo() and writes a value in Apply(). A sequence
// is itself such a core whose Apply() moves its children through the same MoveTo(), so sequences
// can nest. Callbacks may kill or move a tween in mid-step, so the moving code checks `killed` and
// `generation` after calling out, and the manager erases killed tweens only once its loop is over.
constexpr float kPi = Mathf::PI;
// NaN marks a curve parameter that was not given, so zero and negative numbers still count as real
// settings.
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
float InPow(float t, float, float) { return Pow<N>(t); }
template <int N>
float OutPow(float t, float, float) { return 1 - Pow<N>(1 - t); }
// Both halves meet at 0.5. For N = 2 the first half is 2t², which reaches 0.5 at t = 0.5, and the
// second, 1 - (2 - 2t)² / 2, starts from the same 0.5.
template <int N>
float InOutPow(float t, float, float) {
  return t < 0.5f ? Pow<N - 1>(2.0f) * Pow<N>(t) : 1 - Pow<N>(-2 * t + 2) / 2;
}

// The exponential curves do not touch their ends by themselves: at t = 0 this gives 2^-10, about
// 0.001. Easing::Evaluate() pins 0 and 1, so the formulas run only strictly between them.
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
// Goes below 0 before it rises: with the default overshoot, t = 0.5 gives 2.70158 · 0.125 -
// 1.70158 · 0.25, about -0.088. Whatever consumes an eased value must therefore accept results
// outside 0..1.
float InBack(float t, float a, float) {
  float s = Or(a, kBackOvershoot);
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
  // The shift is chosen so that the wave is exactly -1 at u = 0 with no decay: the sine there is
  // -1 / amplitude, times amplitude. That makes the elastic curves start or end on 0 and 1 without
  // a step. An amplitude below 1 could not reach -1, and asin would have no result; at amplitude 1
  // both branches give period / 4.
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
// The wave at u = 0 is -1, so both halves give 0.5 in the middle: -(-1) / 2 on one side and 1 +
// (-1) / 2 on the other.
float InOutElastic(float t, float a, float p) {
  Elastic e(a, Or(p, 0.45f));
  float u = 2 * t - 1;
  return t < 0.5f ? -e.Wave(10 * u, u) / 2 : 1 + e.Wave(-10 * u, u) / 2;
}

// Four parabolas with the same curvature, each moved to its own low point. Since n is d squared,
// the first reaches 1 at t = 1 / d; the second starts there at n · (0.5 / d)² + 0.75 = 1, so the
// pieces join without a gap.
float OutBounce(float t, float, float) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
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
    Linear,
    InSine, OutSine, InOutSine,
    InPow<2>, OutPow<2>, InOutPow<2>,
    InPow<3>, OutPow<3>, InOutPow<3>,
    InPow<4>, OutPow<4>, InOutPow<4>,
    InPow<5>, OutPow<5>, InOutPow<5>,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// Catches a table that is too short or too long, but not entries in the wrong order; a new curve
// must go in the same place in the enum and here.
static_assert(std::size(kEases) == static_cast<size_t>(Ease::InOutBounce) + 1, "one curve per Ease");

}  // namespace

// The ends are returned exactly, which lets LerpValue() hand back the start or end value untouched
// and keeps times outside 0..1 away from the curves. The ease indexes the table unchecked, so it
// must be a real enumerator.
float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return kEases[static_cast<size_t>(ease)](t, overshootOrAmplitude, period);
}

// ---- the tween clock ----------------------------------------------------------------------------

namespace detail {

using TweenValue = std::variant<float, Vector2, Vector3, Quaternion, Color>;

// State shared by value tweens, paths and sequences. Derived classes supply Startup(), which reads
// start values once, and Apply(), which writes the value for the current clock; everything about
// time, loops, callbacks and killing is handled here. `loop` and `pos` together are the clock, and
// `pos` stays within 0..duration, both ends included.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  float easeA = Easing::kDefault, easeP = Easing::kDefault;
  UpdateType updateType = UpdateType::Normal;
  bool autoKill = true;
  bool relative = false;
  // A separate flag is needed because a handle that gives null may mean either that no target was
  // set or that the target has been destroyed. Only the second makes Alive() false; `owner` and
  // `hasOwner` work the same way.
  Handle<Object> target;
  bool hasTarget = false;
  std::weak_ptr<const void> owner;
  bool hasOwner = false;
  std::function<void()> onComplete, onUpdate, onStepComplete, onKill;

  // State.
  double elapsedDelay = 0;
  int64_t loop = 0;    // current loop
  double pos = 0;      // seconds into the current loop
  bool beforeStart = true;  // rewound: every value at its start
  bool started = false;     // start values read
  bool playing = true;
  bool complete = false;
  bool killed = false;
  // Set once, by Sequence::Insert(). From then on the manager no longer steps this tween, and
  // calls that would move its clock or change its loops or delay are refused.
  TweenCore* parent = nullptr;  // the sequence driving it
  int busy = 0;                 // nested calls running on this tween (callables stay until 0)
  uint64_t generation = 0;      // bumped by jumps; a callback that jumps ends the running move

  bool Alive() const { return (!hasTarget || target.get()) && (!hasOwner || !owner.expired()); }
  bool Endless() const { return loops < 0; }
  // A duration of 2 with 3 loops gives 6. No duration gives 0 even for endless loops, so the
  // length is infinite only when there is a real loop to repeat.
  double FullDuration() const {
    if (duration <= 0) return 0;
    return Endless() ? std::numeric_limits<double>::infinity() : duration * std::max(loops, 1);
  }
  double Time() const { return beforeStart ? 0 : static_cast<double>(loop) * duration + pos; }
  bool Backward() const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
  // Progress through the current loop as played (Yoyo loops mirrored), 0..1.
  float LoopFraction() const {
    // A tween without duration counts as fully played, so it lands on its end value. In a Yoyo
    // loop the fraction is mirrored before easing: a quarter of the way into loop 1 reads as 0.75.
    if (beforeStart) return 0;
    float f = duration > 0 ? static_cast<float>(pos / duration) : 1.0f;
    return Backward() ? 1 - f : f;
  }

  // A top-level step of `dt` seconds: the delay first, the rest moves the clock.
  void Step(double dt);
  // Moves the clock to `to` (negative: before the start), applying values on the way; with
  // `fire`, loop ends, completion and updates call back.
  void MoveTo(double to, bool fire);
  // Reads the start values if not yet done; false (and killed) if the target is gone.
  bool EnsureStarted();
  void Kill(bool callOnKill);
  void Complete();
  void Rewind(bool includeDelay);

  virtual void Startup() {}
  // Writes the value at the current clock.
  virtual void Apply(bool fire) = 0;
  // Entering loop `loop` from the neighbouring one (forward: from the one before).
  virtual void LoopEntered(bool /*forward*/) {}
  virtual void From() { assert(!"From() works on value tweens only"); }
  virtual bool ChangeEnd(const TweenValue&, bool /*snapStart*/) { return false; }
  // Drops every callable, so whatever they hold is freed even while handles remain.
  virtual void Release() { onComplete = onUpdate = onStepComplete = onKill = nullptr; }

 protected:
  // Calls a callback while keeping this tween's callables alive; false if the call killed or
  // moved the tween (the running move must stop).
  bool Call(const std::function<void()>& fn, uint64_t gen) {
    // An empty callback counts as a call that changed nothing. The caller passes the generation it
    // read when its move began; a Complete(), Rewind() or Goto() made inside the callback raises
    // it, and the outer move then stops instead of overwriting the newer position.
    if (fn) fn();
    return !killed && generation == gen;
  }
  // A callback may kill the very tween that is calling it, and freeing its std::function while it
  // runs would destroy the captures in use. The release therefore waits until the outermost scope
  // on the tween closes. Anything that may call out on the tween's behalf needs such a scope.
  struct BusyScope {
    TweenCore& t;
    explicit BusyScope(TweenCore& c) : t(c) { ++t.busy; }
    ~BusyScope() {
      if (--t.busy == 0 && t.killed) t.Release();
    }
  };
  void KillSilently() { Kill(false); }
};

bool TweenCore::EnsureStarted() {
  if (started) return true;
  if (!Alive()) {
    KillSilently();
    return false;
  }
  // Set before Startup(), so a getter that comes back to this tween finds it started and does not
  // read the start values a second time. The getter may also kill the tween, hence the check on
  // return.
  started = true;
  Startup();
  return !killed;
}

// Only top-level tweens come through here; children of a sequence are moved directly by MoveTo().
void TweenCore::Step(double dt) {
  if (killed || !playing || complete) return;
  if (elapsedDelay < delay) {
    elapsedDelay += dt;
    if (elapsedDelay < delay) return;
    // What is left of the step after the delay goes to the clock. With a delay of 1, 0.9 already
    // waited and a step of 0.25, the clock moves by 0.15, so the start does not slip to the next
    // frame.
    dt = elapsedDelay - delay;
  }
  MoveTo(Time() + dt, true);
  // Auto-kill belongs here and not in MoveTo(): a sequence's children complete in every loop, and
  // killing them would leave nothing to play in the next one.
  if (complete && autoKill && !killed) Kill(true);
}

void TweenCore::MoveTo(double to, bool fire) {
  if (killed) return;
  BusyScope scope(*this);
  // Back before the start: the start value is written again and no callback runs, even with
  // `fire`. A tween that never started has not written anything, so there is nothing to restore.
  if (to < 0) {
    if (!started) return;  // nothing was changed yet
    loop = 0;
    pos = 0;
    beforeStart = true;
    complete = false;
    Apply(false);
    return;
  }
  if (!EnsureStarted()) return;
  const uint64_t gen = generation;
  const double full = FullDuration();
  // Endless tweens get a last loop that is never reached, so the loops below need no special case
  // for them.
  const int64_t lastLoop = Endless() ? std::numeric_limits<int64_t>::max() : std::max(loops, 1) - 1;
  to = std::min(to, full);

  // Common end of a move: onUpdate first, then, when the end is reached for the first time,
  // onStepComplete and onComplete. The flags are set before those two so that a callback sees a
  // finished tween, and one that restarts it is not undone afterwards. Each call goes ahead only
  // if the previous one left the tween alone.
  auto finish = [&](bool reachedEnd) {
    if (fire && !Call(onUpdate, gen)) return;
    if (!reachedEnd || complete) return;
    complete = true;
    playing = false;
    if (fire && Call(onStepComplete, gen)) Call(onComplete, gen);
  };

  if (duration <= 0) {  // instantaneous: at its end once moved
    beforeStart = false;
    loop = 0;
    pos = 0;
    Apply(fire);
    if (killed || generation != gen) return;
    finish(true);
    return;
  }

  if (!fire) {  // a jump calls nothing back on the way, so it goes straight to its loop
    // With a duration of 2 and 3 loops, a jump to 5 lands in loop 2. A jump to 6 divides to 3 and
    // is held at loop 2, whose end it is. The bound of 9e18 keeps the quotient within int64_t,
    // where the cast would otherwise be undefined.
    int64_t landing = std::min(static_cast<int64_t>(std::min(to / duration, 9e18)), lastLoop);
    if (landing != loop) {
      bool forward = landing > loop;
      beforeStart = false;
      loop = landing;
      // The loop is entered at the edge nearest to where the clock came from, so that the walk
      // below has the right direction: `to` is then at or after the clock going forward, and
      // before it going backward.
      pos = forward ? 0 : duration;
      LoopEntered(forward);
      if (killed || generation != gen) return;
    }
  }

  // A move to the present time also goes this way, so the value is applied again and onUpdate is
  // called even when the clock stands still.
  if (to >= Time() || beforeStart) {
    beforeStart = false;
    while (true) {
      double loopStart = static_cast<double>(loop) * duration;
      // The last loop takes in its own end, while in earlier loops the end belongs to the next
      // loop's start. With a duration of 1 and 3 loops, a step from 0.75 to 1.25 applies 1.0,
      // calls onStepComplete, enters loop 1 and applies 0.25 there.
      if (to < loopStart + duration || loop == lastLoop) {
        pos = std::min(to - loopStart, duration);
        Apply(fire);
        if (killed || generation != gen) return;
        finish(loop == lastLoop && pos >= duration);
        return;
      }
      // The exact end is applied before moving on, so a sequence finishes its children and fires
      // the callbacks at the end of the loop before LoopEntered() sends them back.
      pos = duration;  // the rest of this loop, then on into the next
      Apply(fire);
      if (killed || generation != gen) return;
      if (fire && !Call(onStepComplete, gen)) return;
      ++loop;
      pos = 0;
      LoopEntered(true);
      if (killed || generation != gen) return;
    }
  }

  // Moving back from the end lifts completion, so the tween can complete again when it next gets
  // there. This is how a child behaves while a Yoyo sequence plays backward.
  complete = false;
  while (true) {
    double loopStart = static_cast<double>(loop) * duration;
    // The clock stops at pos 0 of a loop when `to` is exactly its start, and does not slip to the
    // end of the loop before. Loop 0 is the floor, since negative times were handled at the top.
    if (to >= loopStart || loop == 0) {
      pos = std::max(to - loopStart, 0.0);
      Apply(fire);
      if (killed || generation != gen) return;
      finish(false);
      return;
    }
    // Loop ends crossed backward apply their values but do not call onStepComplete, unlike those
    // crossed forward.
    pos = 0;
    Apply(fire);
    if (killed || generation != gen) return;
    --loop;
    pos = duration;
    LoopEntered(false);
    if (killed || generation != gen) return;
  }
}

// `killed` is set before onKill runs, so a second Kill() from inside that callback returns at once
// and onKill runs at most once. On an idle tween the scope's end also frees the callables; in the
// middle of a move that waits for the outer scope.
void TweenCore::Kill(bool callOnKill) {
  if (killed) return;
  killed = true;
  playing = false;
  BusyScope scope(*this);
  if (callOnKill && onKill) onKill();
}

// Plays through all remaining loops with their callbacks and skips what is left of the delay.
// Endless tweens have no end to go to and are left as they are. A child is not killed here because
// its sequence may play it again.
void TweenCore::Complete() {
  if (killed || Endless()) return;
  ++generation;
  elapsedDelay = delay;
  MoveTo(FullDuration(), true);
  if (complete && autoKill && !killed && !parent) Kill(true);
}

// Leaves the tween paused at its start value; callers that want it to run set `playing`
// afterwards. The start values stay as first read, so a replay covers the same path even if the
// property has been changed since. Without `includeDelay` a delay already waited for is not
// repeated.
void TweenCore::Rewind(bool includeDelay) {
  if (killed) return;
  ++generation;
  MoveTo(-1, false);
  complete = false;
  playing = false;
  if (includeDelay) elapsedDelay = 0;
}

// ---- value tweens -------------------------------------------------------------------------------

template <class T>
T LerpValue(const T& a, const T& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return a + (b - a) * t;
}
template <>
Quaternion LerpValue(const Quaternion& a, const Quaternion& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return Quaternion::SlerpUnclamped(a, b, t);
}
template <class T>
T AddValue(const T& a, const T& b) { return a + b; }
// Quaternion products depend on order: a relative rotation is multiplied on the right of the start
// rotation. RotationPath() combines its offsets in the same order.
template <>
Quaternion AddValue(const Quaternion& a, const Quaternion& b) { return a * b; }

template <class T>
class Tweener final : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T endSetting{};  // as given (an offset when relative)
  T start{}, end{};
  bool fromSet = false;

  void Startup() override {
    if (fromSet) return;
    // Read at the first move, not on creation, so a delayed or sequenced tween continues from
    // whatever the property holds when its turn comes.
    start = getter();
    end = relative ? AddValue(start, endSetting) : endSetting;
  }

  void Apply(bool) override {
    // The setters may hold raw pointers into the target, so it must be known to exist before each
    // write. A lost target ends the tween without onKill.
    if (!Alive()) return KillSilently();
    float e = Easing::Evaluate(ease, LoopFraction(), easeA, easeP);
    // Incremental loops continue where the last one ended by adding whole lengths to the fraction.
    // From 0 to 10, halfway through loop 2 with a linear ease, the factor is 2.5 and the value 25.
    float k = loopType == LoopType::Incremental && !beforeStart ? static_cast<float>(loop) : 0.0f;
    setter(LerpValue(start, end, k + e));
  }

  // Swaps the direction: the present value becomes the end and the given one the start, written at
  // once without waiting for the delay. With a property at 5 and a setting of 0 it jumps to 0 and
  // then runs to 5. This starts the tween, so SetRelative() and SetDelay() must come earlier; they
  // are ignored afterwards.
  void From() override {
    if (killed || started) return;
    if (!EnsureStarted()) return;
    T from = relative ? AddValue(start, endSetting) : endSetting;
    end = start;
    start = from;
    fromSet = true;
    setter(start);
  }

  // Takes a value of the tween's own type, or a single float for a Vector3, which fills all three
  // axes. Any other type returns false with nothing changed. Before the start only the setting is
  // stored, as Startup() will work out the end.
  bool ChangeEnd(const TweenValue& v, bool snapStart) override {
    if (const T* p = std::get_if<T>(&v)) {
      endSetting = *p;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      if (!std::holds_alternative<float>(v)) return false;
      float s = std::get<float>(v);
      endSetting = {s, s, s};
    } else {
      return false;
    }
    if (started) {
      // The start has to be refreshed before the end, because a relative end is built on it.
      if (snapStart && Alive()) start = getter();
      end = relative ? AddValue(start, endSetting) : endSetting;
    }
    return true;
  }

  void Release() override {
    TweenCore::Release();
    getter = nullptr;
    setter = nullptr;
  }
};

// A walk through offsets from a base value read at the start (shakes and punches): equal time
// per leg, ending on a zero offset so the target ends where it started.
template <class Base>
class PathTweener final : public TweenCore {
 public:
  std::function<Base()> getter;
  std::function<void(const Base&, Vector3 offset)> setter;
  std::vector<Vector3> points;  // after the implicit zero at the start; the last is zero
  bool snapping = false;
  // Offsets are added to this value and not to the current one, so a long shake cannot wander off.
  // Anything else that writes the same property meanwhile is overwritten at the next step.
  Base base{};

  void Startup() override { base = getter(); }

  void Apply(bool) override {
    if (!Alive()) return KillSilently();
    // Clamped because an overshooting curve would give a negative or too large leg index. With 4
    // points and a value of 0.6, s is 2.4: leg 2, 40% of the way from points[1] to points[2]. At
    // 1, s is 4 and the leg is held at 3, fully at the last point. `points` must not be empty.
    float e = Mathf::Clamp01(Easing::Evaluate(ease, LoopFraction(), easeA, easeP));
    float s = e * static_cast<float>(points.size());
    size_t leg = std::min(static_cast<size_t>(s), points.size() - 1);
    Vector3 from = leg == 0 ? Vector3{} : points[leg - 1];
    Vector3 offset = Vector3::LerpUnclamped(from, points[leg], s - static_cast<float>(leg));
    // The offset is rounded, not the result, so a base that is not on whole units stays off them
    // by the same amount.
    if (snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    setter(base, offset);
  }

  void Release() override {
    TweenCore::Release();
    getter = nullptr;
    setter = nullptr;
  }
};

// ---- sequences ----------------------------------------------------------------------------------

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    // In seconds of the sequence. A child's delay is already part of `start`, and `end` covers all
    // of its loops; for a callback the two are equal.
    double start = 0, end = 0;
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;   // by start time, then insertion order
  double lastInsert = 0;     // where Join puts a tween
  double at = -1;            // the children's clock; -1: before the start

  // upper_bound places an item after others with the same start, which keeps insertion order among
  // equals. MoveChildren() relies on this order to stop early and to decide which of two tweens
  // writes last.
  void Add(Item item) {
    auto where = std::upper_bound(items.begin(), items.end(), item.start,
                                  [](double s, const Item& i) { return s < i.start; });
    duration = std::max(duration, item.end);
    items.insert(where, std::move(item));
  }

  // Translates the sequence's clock into the children's. On a backward Yoyo loop of length 3, pos
  // 1 becomes 2. A non-linear ease bends the timeline as a whole, so children and callbacks move
  // with it.
  void Apply(bool fire) override {
    double q;
    if (beforeStart) {
      q = -1;
    } else if (ease == Ease::Linear) {
      q = Backward() ? duration - pos : pos;  // exact: no round trip through a float fraction
    } else {
      q = duration * Easing::Evaluate(ease, LoopFraction(), easeA, easeP);
    }
    MoveChildren(q, fire);
  }

  // A new loop needs the children back at the edge it starts from: all rewound when going forward,
  // all at their end when coming back. This is done without callbacks, as nothing is being played.
  // Putting `at` to -1 also arms callbacks at time 0 for the new loop.
  void LoopEntered(bool forward) override {
    if (loopType == LoopType::Yoyo) return;  // the children's clock goes on from where it is
    MoveChildren(forward ? -1 : duration, false);
  }

  // Moves the children's clock from `at` to `q`: forward in start order, backward in reverse, so
  // a later tween of the same value reads (and restores) what the earlier one left.
  void MoveChildren(double q, bool fire) {
    const uint64_t gen = generation;
    const double q0 = at;
    if (q >= q0) {
      for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        // Items are sorted by start, so nothing further on has begun either.
        if (it.start > q) break;
        if (!it.tween) {
          // A callback fires when its time lies after the old clock and not after the new one.
          // With the clock at -1, one placed at 0 fires on the first move, and a later move from
          // 0.1 to 0.2 does not repeat it.
          if (fire && q0 < it.start && !Call(it.callback, gen)) return;
          continue;
        }
        // Children that were over before this move already hold their end value. Running them
        // again would overwrite what later tweens of the same property have written.
        if (it.tween->killed || it.end <= q0) continue;
        // The child limits this to its own length, so a step that passes its end still lands
        // exactly on it.
        it.tween->MoveTo(q - it.start, fire);
        // A child's callback may kill or move this sequence. `items` stays intact until then,
        // because Release() waits for the scope held by MoveTo(); the walk only has to stop.
        if (killed || generation != gen) return;
      }
    } else {
      for (size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        // Not reached yet when the move began, so it has nothing to undo.
        if (it.start > q0) continue;
        if (!it.tween) {
          if (fire && q <= it.start && it.start < q0 && !Call(it.callback, gen)) return;
          continue;
        }
        if (it.tween->killed || it.end < q) continue;
        // A time before the child's own start comes out negative, which MoveTo() takes as a
        // rewind: the child writes its start value back.
        it.tween->MoveTo(q < 0 ? -1 : q - it.start, fire);
        if (killed || generation != gen) return;
      }
    }
    // Arriving at the start by a jump counts as not yet started: callbacks at 0 fire again.
    at = (!fire && q <= 0) ? -1 : q;
  }

  // Children are killed without their onKill. Handles to them may still exist, but they then refer
  // to killed tweens and their setters are ignored.
  void Release() override {
    TweenCore::Release();
    for (Item& it : items)
      if (it.tween) it.tween->Kill(false);
    items.clear();
  }
};

}  // namespace detail

// ---- handles ------------------------------------------------------------------------------------

namespace {

// Factories and the DOTween functions all work on the world that is current at the time of the
// call.
TweenManager& Manager() {
  World* w = World::CurrentOrNull();
  assert(w && "tweens need a world");
  return w->tweens();
}

// The core of a handle when it may still be changed; null for empty or killed handles.
detail::TweenCore* Live(const std::shared_ptr<detail::TweenCore>& c) { return c && !c->killed ? c.get() : nullptr; }

// Loops and delay decide a child's place in its sequence, so they are fixed once it is added.
detail::TweenCore* Unsequenced(const std::shared_ptr<detail::TweenCore>& c) {
  detail::TweenCore* t = Live(c);
  if (t && t->parent) {
    // Debug builds stop here; with asserts disabled the null result makes the calling setter or
    // control do nothing.
    assert(!"this control is not available on a tween inside a sequence");
    return nullptr;
  }
  return t;
}

}  // namespace

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
  return SetEase(ease, Easing::kDefault, Easing::kDefault);
}
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, Easing::kDefault);
}
// The other overloads end up here. As with the setters below, a handle that is empty or killed is
// ignored and still returned, so a chain of calls needs no checks in between.
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float amplitude, float period) {
  if (auto* t = Live(core_)) {
    t->ease = ease;
    t->easeA = amplitude;
    t->easeP = period;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
  if (auto* t = Unsequenced(core_)) {
    // A count of 0 plays once; a negative count is endless.
    t->loops = loops == 0 ? 1 : loops;
    t->loopType = type;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
  // Has no effect once the start values are read, since the delay would then lie in the past.
  if (auto* t = Unsequenced(core_); t && !t->started) t->delay = std::max(0.0f, seconds);
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetUpdate(UpdateType type) {
  // Matters for top-level tweens only: a child follows the time that its sequence is given.
  if (auto* t = Live(core_)) t->updateType = type;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetRelative(bool relative) {
  if (auto* t = Live(core_); t && !t->started) t->relative = relative;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetAutoKill(bool autoKill) {
  // With auto-kill off, a completed tween stays usable for Rewind() and Restart(). With it on,
  // completion kills the tween and later calls on the handle do nothing.
  if (auto* t = Live(core_)) t->autoKill = autoKill;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetTarget(Object* target) {
  // Passing null removes the binding, so the tween no longer depends on an object.
  if (auto* t = Live(core_)) {
    t->target = Handle<Object>(target);
    t->hasTarget = target != nullptr;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::BindLifetime(std::weak_ptr<const void> owner) {
  // Does not keep the owner alive; once it expires the tween is dropped without onKill. An empty
  // pointer already counts as expired, so the tween would end at its next step.
  if (auto* t = Live(core_)) {
    t->owner = std::move(owner);
    t->hasOwner = true;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::From() {
  if (auto* t = Live(core_)) t->From();
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> fn) {
  if (auto* t = Live(core_)) t->onComplete = std::move(fn);
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnUpdate(std::function<void()> fn) {
  if (auto* t = Live(core_)) t->onUpdate = std::move(fn);
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnStepComplete(std::function<void()> fn) {
  if (auto* t = Live(core_)) t->onStepComplete = std::move(fn);
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnKill(std::function<void()> fn) {
  if (auto* t = Live(core_)) t->onKill = std::move(fn);
  return self();
}

template <class Self>
void TweenApi<Self>::Play() {
  // A completed tween is not revived by Play(); it has to be rewound or restarted first.
  if (auto* t = Unsequenced(core_); t && !t->complete) t->playing = true;
}
template <class Self>
void TweenApi<Self>::Pause() {
  if (auto* t = Unsequenced(core_)) t->playing = false;
}
template <class Self>
void TweenApi<Self>::TogglePause() {
  if (IsPlaying()) Pause();
  else Play();
}
template <class Self>
void TweenApi<Self>::Rewind(bool includeDelay) {
  if (auto* t = Unsequenced(core_)) t->Rewind(includeDelay);
}
template <class Self>
void TweenApi<Self>::Restart(bool includeDelay) {
  if (auto* t = Unsequenced(core_)) {
    t->Rewind(includeDelay);
    // Comes after Rewind(), which pauses.
    t->playing = true;
  }
}
template <class Self>
void TweenApi<Self>::Complete() {
  if (auto* t = Unsequenced(core_)) t->Complete();
}
template <class Self>
void TweenApi<Self>::Kill(bool complete) {
  // Uses Live() so that a child can be killed inside its sequence, which then skips it. Completing
  // first is left out for a child because its position belongs to the sequence. If Complete() has
  // already auto-killed the tween, the second Kill() returns at once.
  auto* t = Live(core_);
  if (!t) return;
  if (complete && !t->parent) t->Complete();
  t->Kill(true);
}
template <class Self>
void TweenApi<Self>::Goto(float seconds, bool andPlay) {
  if (auto* t = Unsequenced(core_)) {
    // Makes a move that is running on this tween, if the call comes from its callback, stop after
    // that callback returns.
    ++t->generation;
    t->elapsedDelay = t->delay;
    // Moves without any callbacks, with the delay counted as over. The time covers all loops: 5
    // with a duration of 2 is one second into loop 2. At the very end the tween becomes complete
    // and does not play on, whatever `andPlay` says.
    t->MoveTo(std::max(0.0f, seconds), false);
    if (!t->killed) t->playing = andPlay && !t->complete;
  }
}

namespace {
template <class V>
void ChangeEnd(const std::shared_ptr<detail::TweenCore>& c, const V& end, float duration, bool snapStart) {
  detail::TweenCore* t = Unsequenced(c);
  if (!t) return;
  bool fits = t->ChangeEnd(detail::TweenValue(end), snapStart);
  assert(fits && "ChangeEndValue needs a value tween of the same value type");
  if (!fits) return;
  // A negative duration keeps the present one.
  if (duration >= 0) t->duration = duration;
  if (!t->started) return;
  // Back to the start, still playing: the tween runs again towards the new end.
  bool wasPlaying = t->playing || t->complete;
  t->Rewind(false);
  t->playing = wasPlaying;
}
}  // namespace

template <class Self>
Self& TweenApi<Self>::ChangeEndValue(float end, float duration, bool snap) { ChangeEnd(core_, end, duration, snap); return self(); }
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Vector2 end, float duration, bool snap) { ChangeEnd(core_, end, duration, snap); return self(); }
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Vector3 end, float duration, bool snap) { ChangeEnd(core_, end, duration, snap); return self(); }
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Quaternion end, float duration, bool snap) { ChangeEnd(core_, end, duration, snap); return self(); }
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Color end, float duration, bool snap) { ChangeEnd(core_, end, duration, snap); return self(); }

template <class Self>
bool TweenApi<Self>::IsActive() const {
  // A tween whose target or owner is gone reports inactive at once, before the manager's next step
  // kills it.
  auto* t = Live(core_);
  return t && t->Alive();
}
template <class Self>
bool TweenApi<Self>::IsPlaying() const {
  auto* t = Live(core_);
  return t && t->Alive() && t->playing && !t->complete;
}
// Also answers for killed handles, so a tween that completed and was auto-killed still reports
// true.
template <class Self>
bool TweenApi<Self>::IsComplete() const { return core_ && core_->complete; }
template <class Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const {
  // The delay is not counted. One half second into loop 1 of a 2 second tween gives 2.5 with loops
  // and 0.5 without.
  if (!core_ || core_->beforeStart) return 0;
  return static_cast<float>(includeLoops ? core_->Time() : core_->pos);
}
// With loops included, an endless tween that has a duration reports infinity.
template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return static_cast<float>(includeLoops ? core_->FullDuration() : core_->duration);
}
template <class Self>
int TweenApi<Self>::CompletedLoops() const {
  if (!core_ || core_->beforeStart) return 0;
  // The loop index equals the number of loops already passed, but it stays on the last one at the
  // end. For 3 loops it stops at 2, and completion adds the missing one.
  return static_cast<int>(core_->loop) + (core_->complete ? 1 : 0);
}

// The members are defined in this source file, so both handle types must be instantiated here for
// other files to link against them. A new handle type needs its own line.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

// ---- sequences ----------------------------------------------------------------------------------

namespace {
// The cast is unchecked, so only the core of a Sequence may be passed in. Filling stops at the
// start because moved or added items would no longer agree with the children's clock.
detail::SequenceCore* Editable(const std::shared_ptr<detail::TweenCore>& c) {
  auto* s = static_cast<detail::SequenceCore*>(Live(c));
  assert((!s || !s->started) && "a sequence is filled before it starts");
  return s && !s->started ? s : nullptr;
}
}  // namespace

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  detail::SequenceCore* s = Editable(core_);
  detail::TweenCore* t = Live(tween.core());
  if (!s || !t) return *this;
  assert(!t->parent && !t->started && t != s && "a tween joins one sequence, before it starts");
  if (t->parent || t->started || t == s) return *this;
  assert(!t->Endless() && "a tween inside a sequence needs a count of loops");
  // An endless child would make the sequence's length infinite, and nothing could be placed after
  // it.
  if (t->Endless()) t->loops = 1;
  t->parent = s;
  // The child's delay becomes part of its place, since MoveTo() knows nothing of delays. Inserted
  // at 1 with a delay of 0.5 and a duration of 2, it runs from 1.5 to 3.5.
  double start = std::max(0.0f, atSeconds) + t->delay;
  t->delay = t->elapsedDelay = 0;
  // Stored without the delay, so a joined tween lines up with the requested time and adds its own
  // delay to that.
  s->lastInsert = std::max(0.0f, atSeconds);
  // The item's shared pointer is what keeps the child alive after the manager has dropped it.
  s->Add({start, start + t->FullDuration(), tween.core(), nullptr});
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  // The present duration includes intervals and callbacks added so far, so the tween starts after
  // those too.
  if (auto* s = Editable(core_)) Insert(static_cast<float>(s->duration), tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = Editable(core_)) {
    double keep = s->lastInsert;
    Insert(static_cast<float>(keep), tween);
  }
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  detail::TweenCore* t = Live(tween.core());
  if (!Editable(core_) || !t) return *this;
  // Room is made first, for the delay as well as the play time; the tween then goes in at 0 and
  // the older items start after it.
  PrependInterval(static_cast<float>(t->delay + t->FullDuration()));
  return Insert(0, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Stored only as length: the next Append() starts later, and an interval at the end keeps the
  // sequence running before it completes.
  if (auto* s = Editable(core_)) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = Editable(core_);
  if (!s || seconds <= 0) return *this;
  // Everything shifts by the same amount, so the order holds without sorting. `lastInsert` shifts
  // too, or Join() would no longer match the tween it refers to.
  for (auto& it : s->items) {
    it.start += seconds;
    it.end += seconds;
  }
  s->duration += seconds;
  s->lastInsert += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = Editable(core_)) InsertCallback(static_cast<float>(s->duration), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (auto* s = Editable(core_)) {
    double at = std::max(0.0f, atSeconds);
    // Leaves `lastInsert` alone, so Join() after a callback still lines up with the last tween. A
    // time beyond the present end makes the sequence longer.
    s->Add({at, at, nullptr, std::move(fn)});
  }
  return *this;
}

// ---- factories ----------------------------------------------------------------------------------

namespace detail {

namespace {
template <class Core>
std::shared_ptr<Core> NewCore(float duration) {
  auto c = std::make_shared<Core>();
  TweenManager& m = Manager();
  c->duration = std::max(0.0f, duration);
  c->ease = m.defaultEase;
  // Registered before the caller has filled in its getter and setter, which works because nothing
  // is stepped before the manager's next Update(). The manager shares ownership, so the tween runs
  // on even if the returned handle is thrown away.
  m.Add(c);
  return c;
}

template <class T>
Tween MakeTweenerOf(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
  assert(get && set && "a tween needs a getter and a setter");
  auto c = NewCore<Tweener<T>>(duration);
  c->getter = std::move(get);
  c->setter = std::move(set);
  c->endSetting = end;
  return Tween(c);
}
}  // namespace

// One overload for each type in TweenValue. Another value type needs an entry there, an overload
// here and arithmetic that LerpValue() and AddValue() can use.
Tween MakeTweener(std::function<float()> g, std::function<void(const float&)> s, float e, float d) { return MakeTweenerOf(std::move(g), std::move(s), e, d); }
Tween MakeTweener(std::function<Vector2()> g, std::function<void(const Vector2&)> s, Vector2 e, float d) { return MakeTweenerOf(std::move(g), std::move(s), e, d); }
Tween MakeTweener(std::function<Vector3()> g, std::function<void(const Vector3&)> s, Vector3 e, float d) { return MakeTweenerOf(std::move(g), std::move(s), e, d); }
Tween MakeTweener(std::function<Quaternion()> g, std::function<void(const Quaternion&)> s, Quaternion e, float d) { return MakeTweenerOf(std::move(g), std::move(s), e, d); }
Tween MakeTweener(std::function<Color()> g, std::function<void(const Color&)> s, Color e, float d) { return MakeTweenerOf(std::move(g), std::move(s), e, d); }

}  // namespace detail

namespace {

// One axis of a vector property.
Tween AxisTween(Transform* t, int axis, float to, float duration, Vector3 (*get)(Transform*), void (*set)(Transform*, Vector3)) {
  return Tween::To(
             t, [t, axis, get] { return get(t)[axis]; },
             [t, axis, get, set](float v) {
               // The whole vector is read again at each write and only one axis replaced, so
               // tweens on different axes of the same property can run together.
               Vector3 p = get(t);
               p[axis] = v;
               set(t, p);
             },
             to, duration);
}
Vector3 WorldPosition(Transform* t) { return t->position(); }
void SetWorldPosition(Transform* t, Vector3 p) { t->SetPosition(p); }
Vector3 LocalPosition(Transform* t) { return t->localPosition; }
void SetLocalPosition(Transform* t, Vector3 p) { t->localPosition = p; }

// Draws points in a cube and keeps those inside the unit ball, since normalizing all of them would
// favour the corners. Points very near the centre are drawn again because dividing by their tiny
// length would be inaccurate.
Vector3 RandomUnit(RandomState& r) {
  while (true) {
    Vector3 v{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
    float m = v.sqrMagnitude();
    if (m > 1e-4f && m <= 1) return v / std::sqrt(m);
  }
}

// `d` turned by up to `degrees` about a random axis across it.
Vector3 RandomTurn(Vector3 d, float degrees, RandomState& r) {
  if (degrees <= 0) return d;
  Vector3 axis;
  // The cross product is at a right angle to `d`, and a draw nearly parallel to it gives no usable
  // axis and is repeated. `d` must not be zero, or the loop would never end.
  do axis = Vector3::Cross(d, RandomUnit(r));
  while (axis.sqrMagnitude() < 1e-6f);
  return Quaternion::AngleAxis(r.Range(-degrees, degrees), axis) * d;
}

// Vibrato counts legs per second: 10 over half a second gives 5. At least 2 are needed, one to
// swing out and one to return.
int Legs(float duration, int vibrato) { return std::max(2, static_cast<int>(std::lround(vibrato * duration))); }

std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  // Draws from the world's own random state, so each shake made advances it for later users.
  RandomState& r = Manager().world().random();
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  int legs = Legs(duration, vibrato);
  std::vector<Vector3> points;
  Vector3 dir = RandomTurn(Vector3::one().normalized(), randomness, r);
  for (int i = 0; i < legs - 1; ++i) {
    // With 5 legs and fading, the swings have sizes 1, 0.75, 0.5 and 0.25, and the fifth leg
    // returns to zero.
    float size = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(legs - 1) : 1;
    // Strength is applied per axis after the turn, so an axis with strength 0 stays still.
    points.push_back(Vector3::Scale(dir, strength) * size);
    // Each swing goes roughly opposite to the last. With randomness 0 the shake stays on one line;
    // 180 allows any angle of turn.
    dir = RandomTurn(-dir, randomness, r);
  }
  points.push_back({});
  return points;
}

std::vector<Vector3> PunchPoints(float duration, Vector3 punch, int vibrato, float elasticity) {
  int legs = Legs(duration, vibrato);
  elasticity = Mathf::Clamp01(elasticity);
  std::vector<Vector3> points;
  for (int i = 0; i < legs - 1; ++i) {
    // The first swing has full size whatever the elasticity. With 5 legs, elasticity 1 gives 1,
    // -0.75, 0.5, -0.25 and then zero; elasticity 0 goes out once, comes back and rests.
    float size = i == 0 ? 1 : elasticity * (1 - static_cast<float>(i) / static_cast<float>(legs - 1));
    points.push_back(punch * (i % 2 == 0 ? size : -size));
  }
  points.push_back({});
  return points;
}

template <class Base>
Tween PathTween(Transform* t, float duration, std::vector<Vector3> points, bool snapping,
                std::function<Base()> get, std::function<void(const Base&, Vector3)> set) {
  auto c = detail::NewCore<detail::PathTweener<Base>>(duration);
  c->getter = std::move(get);
  c->setter = std::move(set);
  c->points = std::move(points);
  c->snapping = snapping;
  // The getter and setter hold a bare Transform pointer; binding the target lets Apply() notice
  // that it is gone before they are used.
  return Tween(c).SetTarget(t);
}

Tween PositionPath(Transform* t, float duration, std::vector<Vector3> points, bool snapping) {
  return PathTween<Vector3>(t, duration, std::move(points), snapping, [t] { return Vector3(t->localPosition); },
                            [t](const Vector3& b, Vector3 o) { t->localPosition = b + o; });
}
// Offsets are read as Euler angles and turned into a rotation on top of the base.
Tween RotationPath(Transform* t, float duration, std::vector<Vector3> points, bool snapping) {
  return PathTween<Quaternion>(t, duration, std::move(points), snapping, [t] { return Quaternion(t->localRotation); },
                               [t](const Quaternion& b, Vector3 o) { t->localRotation = b * Quaternion::Euler(o); });
}
Tween ScalePath(Transform* t, float duration, std::vector<Vector3> points, bool snapping) {
  return PathTween<Vector3>(t, duration, std::move(points), snapping, [t] { return Vector3(t->localScale); },
                            [t](const Vector3& b, Vector3 o) { t->localScale = b + o; });
}

Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float d) {
  return Tween::To(t, [t] { return t->position(); }, [t](const Vector3& p) { t->SetPosition(p); }, to, d);
}
Tween DOMoveX(Transform* t, float to, float d) { return AxisTween(t, 0, to, d, WorldPosition, SetWorldPosition); }
Tween DOMoveY(Transform* t, float to, float d) { return AxisTween(t, 1, to, d, WorldPosition, SetWorldPosition); }
Tween DOMoveZ(Transform* t, float to, float d) { return AxisTween(t, 2, to, d, WorldPosition, SetWorldPosition); }
Tween DOLocalMove(Transform* t, Vector3 to, float d) {
  return Tween::To(t, [t] { return Vector3(t->localPosition); }, [t](const Vector3& p) { t->localPosition = p; }, to, d);
}
Tween DOLocalMoveX(Transform* t, float to, float d) { return AxisTween(t, 0, to, d, LocalPosition, SetLocalPosition); }
Tween DOLocalMoveY(Transform* t, float to, float d) { return AxisTween(t, 1, to, d, LocalPosition, SetLocalPosition); }
Tween DOLocalMoveZ(Transform* t, float to, float d) { return AxisTween(t, 2, to, d, LocalPosition, SetLocalPosition); }

// Fast goes straight between two orientations, so full turns are lost: 720 degrees about an axis
// is the same orientation as none. The other way interpolates the three angles as numbers and runs
// through such turns.
Tween DORotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  if (mode == RotateMode::Fast) return DORotateQuaternion(t, Quaternion::Euler(euler), d);
  return Tween::To(t, [t] { return t->eulerAngles(); }, [t](const Vector3& e) { t->SetEulerAngles(e); }, euler, d);
}
Tween DOLocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  if (mode == RotateMode::Fast) return DOLocalRotateQuaternion(t, Quaternion::Euler(euler), d);
  return Tween::To(t, [t] { return t->localEulerAngles(); }, [t](const Vector3& e) { t->SetLocalEulerAngles(e); },
                   euler, d);
}
Tween DORotateQuaternion(Transform* t, Quaternion to, float d) {
  return Tween::To(t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, to, d);
}
Tween DOLocalRotateQuaternion(Transform* t, Quaternion to, float d) {
  return Tween::To(t, [t] { return Quaternion(t->localRotation); }, [t](const Quaternion& q) { t->localRotation = q; },
                   to, d);
}
Tween DOScale(Transform* t, Vector3 to, float d) {
  return Tween::To(t, [t] { return Vector3(t->localScale); }, [t](const Vector3& s) { t->localScale = s; }, to, d);
}
Tween DOScale(Transform* t, float to, float d) { return DOScale(t, Uniform(to), d); }

// The shake's points are drawn when this is called, not when the tween starts, so every loop and
// replay follows the same path.
Tween DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return PositionPath(t, d, ShakePoints(d, strength, vibrato, randomness, fadeOut), snapping);
}
Tween DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return DOShakePosition(t, d, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}
Tween DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return RotationPath(t, d, ShakePoints(d, strength, vibrato, randomness, fadeOut), snapping);
}
Tween DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return DOShakeRotation(t, d, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}
Tween DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return ScalePath(t, d, ShakePoints(d, strength, vibrato, randomness, fadeOut), snapping);
}
Tween DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return DOShakeScale(t, d, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}
Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return PositionPath(t, d, PunchPoints(d, punch, vibrato, elasticity), false);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return ScalePath(t, d, PunchPoints(d, punch, vibrato, elasticity), false);
}
Tween DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return RotationPath(t, d, PunchPoints(d, punch, vibrato, elasticity), false);
}

// The getter gives the fixed `from`, so the tween has a start without any property behind it.
// `onValue` is called for each value and must not be empty.
Tween DOVirtual::Float(float from, float to, float d, std::function<void(float)> onValue) {
  return Tween::To([from] { return from; }, [fn = std::move(onValue)](float v) { fn(v); }, to, d);
}

// Waits by running a tween whose values go nowhere, with the waiting time as its duration. Killing
// it without completing cancels the call; with a delay of 0 the call comes at the manager's next
// step, not at once.
Tween DOVirtual::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  return Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, std::max(0.0f, delay))
      .SetEase(Ease::Linear)
      .SetUpdate(ignoreTimeScale)
      .OnComplete(std::move(fn));
}

Sequence DOTween::Sequence() {
  auto c = detail::NewCore<detail::SequenceCore>(0);
  // Overrides the default ease taken in NewCore(), which would otherwise bend the timing of all
  // children. The length starts at 0 and grows as items are added.
  c->ease = Ease::Linear;
  return engine::Sequence(c);
}
int DOTween::Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
int DOTween::KillAll(bool complete) { return Manager().KillAll(complete); }
int DOTween::ActiveTweenCount() { return Manager().activeCount(); }
// Reads and writes go to the current world's manager. A change affects only tweens made
// afterwards, since each takes its ease on creation.
DOTween::DefaultEaseSetting::operator Ease() const { return Manager().defaultEase; }
DOTween::DefaultEaseSetting& DOTween::DefaultEaseSetting::operator=(Ease ease) {
  Manager().defaultEase = ease;
  return *this;
}

// ---- manager ------------------------------------------------------------------------------------

TweenManager::TweenManager(World& world) : world_(world) {}

// Killing, rather than just letting go, frees the callables of tweens whose handles live on, and
// makes those handles inert.
TweenManager::~TweenManager() {
  // The world's objects are gone by now: nothing is called back.
  for (auto& t : tweens_) t->Kill(false);
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update(float dt, float unscaledDt) {
  bool dropped = false;
  // Tweens made during this step start with the next one.
  const size_t n = tweens_.size();
  // Goes by index because a callback may add tweens and so reallocate the vector. Nothing is
  // erased until after the loop, so indexes stay valid, and the cores themselves do not move.
  for (size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    // Tweens that joined a sequence leave the list here; from then on the sequence alone drives
    // them.
    if (t->killed || t->parent) {
      dropped = true;
      continue;
    }
    if (!t->Alive()) {
      t->Kill(false);
      dropped = true;
      continue;
    }
    if (t->playing) t->Step(t->updateType == UpdateType::Unscaled ? unscaledDt : dt);
    dropped |= t->killed;
  }
  if (dropped) std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent; });
}

namespace {
// Kills `t`'s children bound to `target`; they are skipped from then on.
int KillChildren(detail::TweenCore* t, const Object* target) {
  auto* s = dynamic_cast<detail::SequenceCore*>(t);
  if (!s) return 0;
  int n = 0;
  for (auto& it : s->items) {
    if (!it.tween || it.tween->killed) continue;
    if (it.tween->hasTarget && it.tween->target.get() == target) {
      it.tween->Kill(true);
      ++n;
    } else {
      n += KillChildren(it.tween.get(), target);
    }
  }
  return n;
}
}  // namespace

int TweenManager::Kill(const Object* target, bool complete) {
  // A null would match bindings whose object is already gone, because their handles give null as
  // well.
  if (!target) return 0;
  int n = 0;
  // Tweens made by callbacks during this loop lie beyond the count and are left running. Killed
  // ones stay in the list until the next Update() removes them.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    if (t->hasTarget && t->target.get() == target) {
      // An endless tween ignores this and is simply killed where it stands.
      if (complete) t->Complete();
      t->Kill(true);
      ++n;
    } else {
      n += KillChildren(t, target);
    }
  }
  return n;
}

// Children go down with their sequence and are not counted separately.
int TweenManager::KillAll(bool complete) {
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    if (complete) t->Complete();
    t->Kill(true);
    ++n;
  }
  return n;
}

// Paused tweens count, as do completed ones that are kept; a sequence counts as one however many
// children it has.
int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->parent; }));
}

}  // namespace engine
