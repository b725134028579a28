// Inside the tweens: the clock shared by value tweens and sequences, and the value and path
// tweeners. Only the tween module's own sources include this.
//
// A tween's clock runs from 0 to duration × loops (seconds after its delay). Every move of the
// clock is a jump to an absolute time: values are computed from the time, never accumulated, and
// a step that crosses a loop end (or a child's end inside a sequence) carries the rest of the step
// on, so nothing drifts however the frames fall.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <variant>

#include "engine/tween/tween.h"

namespace engine {

// ---- the tween clock ----------------------------------------------------------------------------

namespace detail {

using TweenValue = std::variant<float, Vector2, Vector3, Quaternion, Color>;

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
  Handle<Object> target;
  bool hasTarget = false;
  std::weak_ptr<const void> owner;
  bool hasOwner = false;
  std::function<void()> onComplete, onUpdate, onStepComplete, onKill;

  // State.
  double elapsedDelay = 0;
  int64_t loop = 0;         // current loop
  double pos = 0;           // seconds into the current loop
  bool beforeStart = true;  // rewound: every value at its start
  bool started = false;     // start values read
  bool playing = true;
  bool complete = false;
  bool killed = false;
  TweenCore* parent = nullptr;  // the sequence driving it
  int busy = 0;                 // nested calls running on this tween (callables stay until 0)
  uint64_t generation = 0;      // bumped by jumps; a callback that jumps ends the running move

  bool Alive() const { return (!hasTarget || target.get()) && (!hasOwner || !owner.expired()); }
  bool Endless() const { return loops < 0; }
  double FullDuration() const {
    if (duration <= 0) return 0;
    return Endless() ? std::numeric_limits<double>::infinity() : duration * std::max(loops, 1);
  }
  double Time() const { return beforeStart ? 0 : static_cast<double>(loop) * duration + pos; }
  bool Backward() const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
  // Progress through the current loop as played (Yoyo loops mirrored), 0..1.
  float LoopFraction() const {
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
    if (fn) fn();
    return !killed && generation == gen;
  }
  struct BusyScope {
    TweenCore& t;
    explicit BusyScope(TweenCore& c) : t(c) { ++t.busy; }
    ~BusyScope() {
      if (--t.busy == 0 && t.killed) t.Release();
    }
  };
  void KillSilently() { Kill(false); }
};

// ---- value tweens -------------------------------------------------------------------------------

template <class T>
T LerpValue(const T& a, const T& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return a + (b - a) * t;
}
template <>
inline Quaternion LerpValue(const Quaternion& a, const Quaternion& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return Quaternion::SlerpUnclamped(a, b, t);
}
template <class T>
T AddValue(const T& a, const T& b) {
  return a + b;
}
template <>
inline Quaternion AddValue(const Quaternion& a, const Quaternion& b) {
  return a * b;
}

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
    start = getter();
    end = relative ? AddValue(start, endSetting) : endSetting;
  }

  void Apply(bool) override {
    if (!Alive()) return KillSilently();
    float e = Easing::Evaluate(ease, LoopFraction(), easeA, easeP);
    float k = loopType == LoopType::Incremental && !beforeStart ? static_cast<float>(loop) : 0.0f;
    setter(LerpValue(start, end, k + e));
  }

  void From() override {
    if (killed || started) return;
    if (!EnsureStarted()) return;
    T from = relative ? AddValue(start, endSetting) : endSetting;
    end = start;
    start = from;
    fromSet = true;
    setter(start);
  }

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
  Base base{};

  void Startup() override { base = getter(); }

  void Apply(bool) override {
    if (!Alive()) return KillSilently();
    float e = Mathf::Clamp01(Easing::Evaluate(ease, LoopFraction(), easeA, easeP));
    float s = e * static_cast<float>(points.size());
    size_t leg = std::min(static_cast<size_t>(s), points.size() - 1);
    Vector3 from = leg == 0 ? Vector3{} : points[leg - 1];
    Vector3 offset = Vector3::LerpUnclamped(from, points[leg], s - static_cast<float>(leg));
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
    double start = 0, end = 0;
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;  // by start time, then insertion order
  double lastInsert = 0;    // where Join puts a tween
  double at = -1;           // the children's clock; -1: before the start

  void Add(Item item) {
    auto where =
        std::upper_bound(items.begin(), items.end(), item.start, [](double s, const Item& i) { return s < i.start; });
    duration = std::max(duration, item.end);
    items.insert(where, std::move(item));
  }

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
        if (it.start > q) break;
        if (!it.tween) {
          if (fire && q0 < it.start && !Call(it.callback, gen)) return;
          continue;
        }
        if (it.tween->killed || it.end <= q0) continue;
        it.tween->MoveTo(q - it.start, fire);
        if (killed || generation != gen) return;
      }
    } else {
      for (size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        if (it.start > q0) continue;
        if (!it.tween) {
          if (fire && q <= it.start && it.start < q0 && !Call(it.callback, gen)) return;
          continue;
        }
        if (it.tween->killed || it.end < q) continue;
        it.tween->MoveTo(q < 0 ? -1 : q - it.start, fire);
        if (killed || generation != gen) return;
      }
    }
    // Arriving at the start by a jump counts as not yet started: callbacks at 0 fire again.
    at = (!fire && q <= 0) ? -1 : q;
  }

  void Release() override {
    TweenCore::Release();
    for (Item& it : items)
      if (it.tween) it.tween->Kill(false);
    items.clear();
  }
};

// The core of a handle when it may still be changed; null for empty or killed handles.
inline TweenCore* Live(const std::shared_ptr<TweenCore>& c) { return c && !c->killed ? c.get() : nullptr; }

}  // namespace detail
}  // namespace engine
