// Tweens: timed changes of values, stepped by the world once per frame (step 7, after routines).
//
// A tween is created playing and starts with the next tween step; it reads its start value when it
// starts (after its delay), not when it is made. It is bound to its target by handle: once the
// target is destroyed the tween is killed without another write and without calling any of its
// callbacks. Completed tweens are killed unless SetAutoKill(false).
//
//   DOMove(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//   Sequence s = DOTween::Sequence();
//   s.Append(DOScale(t, 1, 0.5f)).AppendInterval(0.5f).Append(DOScale(t, 0, 0.5f));
//
// The core is generic: Tween::To(getter, setter, end, duration) over float, Vector2, Vector3,
// Quaternion and Color. Factories for screen widgets and materials are in tween_widgets.h.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class World;
class Transform;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
// Restart: every loop from the start; Yoyo: forwards then backwards; Incremental: each loop
// continues from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };
// Normal: game time (scaled, stops at time scale 0); Unscaled: real time.
enum class UpdateType { Normal, Unscaled };
// Fast: the shortest way to the end rotation; FastBeyond360: per-axis Euler angles, so a turn of
// 360 degrees or more really turns.
enum class RotateMode { Fast, FastBeyond360 };

namespace Easing {
inline constexpr float kDefault = std::numeric_limits<float>::quiet_NaN();
// Eased progress of t in [0, 1]: exactly 0 at 0 and 1 at 1. `overshootOrAmplitude` is the Back
// overshoot (1.70158) or the Elastic amplitude (1), `period` the Elastic period (0.3; 0.45 in-out);
// kDefault picks the curve's own value.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefault, float period = kDefault);
}  // namespace Easing

namespace detail {
class TweenCore;
template <class Getter>
using GetterValue = std::decay_t<std::invoke_result_t<Getter&>>;
}  // namespace detail

class Tween;
class Sequence;

// The controls shared by Tween and Sequence. Handles are cheap to copy and share one tween; an
// empty handle (or one whose tween was killed) ignores every call.
template <class Self>
class TweenApi {
 public:
  // Settings; chainable. Loops, delay and ease are read when the tween starts.
  Self& SetEase(Ease ease);
  Self& SetEase(Ease ease, float overshootOrAmplitude);
  Self& SetEase(Ease ease, float amplitude, float period);
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: without end
  Self& SetDelay(float seconds);
  Self& SetUpdate(UpdateType type);
  Self& SetUpdate(bool ignoreTimeScale) {
    return SetUpdate(ignoreTimeScale ? UpdateType::Unscaled : UpdateType::Normal);
  }
  Self& SetRelative(bool relative = true);  // the end value is an offset from the start value
  Self& SetAutoKill(bool autoKill = true);  // false: stays alive when complete, for replays
  // Binds the tween's life to `target`: killed untouched once the target is destroyed; found by
  // DOTween::Kill(target). Factories set it to the object they change.
  Self& SetTarget(Object* target);
  // Binds the tween's life to a shared owner (assets): killed untouched once it is gone.
  Self& BindLifetime(std::weak_ptr<const void> owner);
  // Jumps to the end value now and runs from there to the current value.
  Self& From();
  Self& OnComplete(std::function<void()> fn);
  Self& OnUpdate(std::function<void()> fn);        // after every change of value
  Self& OnStepComplete(std::function<void()> fn);  // at the end of every loop
  Self& OnKill(std::function<void()> fn);          // when killed (not when its target died)

  // Control. Play resumes a paused tween; a complete one (kept by SetAutoKill(false)) replays
  // with Restart.
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start values, paused; the delay runs again when played.
  void Rewind(bool includeDelay = true);
  void Restart(bool includeDelay = true);
  // To the end values now, with the callbacks on the way; no effect on endless loops.
  void Complete();
  void Kill(bool complete = false);
  // To `seconds` after the delay (loops included), without callbacks.
  void Goto(float seconds, bool andPlay = false);
  // New end value (and duration when >= 0); the tween goes back to its start and keeps playing.
  // snapStartValue: the start value is read again from the target.
  Self& ChangeEndValue(float end, float duration = -1, bool snapStartValue = false);
  Self& ChangeEndValue(Vector2 end, float duration = -1, bool snapStartValue = false);
  Self& ChangeEndValue(Vector3 end, float duration = -1, bool snapStartValue = false);
  Self& ChangeEndValue(Quaternion end, float duration = -1, bool snapStartValue = false);
  Self& ChangeEndValue(Color end, float duration = -1, bool snapStartValue = false);

  // State.
  bool IsActive() const;   // not killed, target not destroyed (the handle itself stays non-empty)
  bool IsPlaying() const;  // active, not paused, not complete
  bool IsComplete() const;
  float Elapsed(bool includeLoops = true) const;   // seconds after the delay
  float Duration(bool includeLoops = true) const;  // infinity for endless loops
  int CompletedLoops() const;

  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const TweenApi& o) const { return core_ == o.core_; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  TweenApi() = default;
  explicit TweenApi(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenApi(std::move(core)) {}

  // A tween of any value: `getter` is read once when the tween starts, `setter` gets every step.
  // T (the getter's result) is float, Vector2, Vector3, Quaternion or Color.
  template <class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, detail::GetterValue<Getter> endValue, float duration);
  template <class Getter, class Setter>
  static Tween To(Object* target, Getter getter, Setter setter, detail::GetterValue<Getter> endValue, float duration) {
    return To(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
  }
};

// A timeline of tweens and callbacks, played as one tween. Fill it before it starts (in the frame
// it is made); tweens added to it are driven by it and must not have started.
class Sequence : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenApi(std::move(core)) {}
  operator Tween() const { return Tween(core_); }

  Sequence& Append(const Tween& tween);  // at the end
  Sequence& Join(const Tween& tween);    // with the last appended or inserted tween
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& Prepend(const Tween& tween);  // at the start, moving everything later
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

extern template class TweenApi<Tween>;
extern template class TweenApi<Sequence>;

namespace detail {
Tween MakeTweener(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);
Tween MakeTweener(std::function<Vector2()> get, std::function<void(const Vector2&)> set, Vector2 end, float duration);
Tween MakeTweener(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 end, float duration);
Tween MakeTweener(std::function<Quaternion()> get, std::function<void(const Quaternion&)> set, Quaternion end,
                  float duration);
Tween MakeTweener(std::function<Color()> get, std::function<void(const Color&)> set, Color end, float duration);
}  // namespace detail

template <class Getter, class Setter>
Tween Tween::To(Getter getter, Setter setter, detail::GetterValue<Getter> endValue, float duration) {
  using T = detail::GetterValue<Getter>;
  return detail::MakeTweener(std::function<T()>(std::move(getter)), std::function<void(const T&)>(std::move(setter)),
                             endValue, duration);
}

// ---- Transform factories (target: the transform) ------------------------------------------------
Tween DOMove(Transform* t, Vector3 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);
Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, Quaternion to, float duration);
Tween DOLocalRotateQuaternion(Transform* t, Quaternion to, float duration);
Tween DOScale(Transform* t, Vector3 to, float duration);  // local scale
Tween DOScale(Transform* t, float to, float duration);

// Shakes of the local position, Euler rotation or scale: `vibrato` pushes per second (at least
// one), each in a direction up to `randomness` degrees away from the reverse of the last one
// (0: back and forth along one line), up to `strength` along each axis, shrinking to nothing
// with fadeOut; `snapping` rounds the offsets to whole units. Always ends where it started.
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool snapping = false, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool snapping = false, bool fadeOut = true);
// Punches: out by `punch`, then back and forth around the start, `vibrato` swings per second,
// each swing `elasticity` (0..1) of the first and shrinking; ends where it started.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

namespace DOVirtual {
// Calls `onValue` with the value going from `from` to `to`.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `fn` once `delay` seconds (game time unless ignoreTimeScale) have passed.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
}  // namespace DOVirtual

namespace DOTween {
engine::Sequence Sequence();
// Kills every tween bound to `target` (also inside sequences); returns how many. Tweens of a
// target already destroyed are not matched: they end silently at the next tween step.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
// Tweens in the current world that are alive and not inside a sequence.
int ActiveTweenCount();
// The ease of new tweens in the current world (OutQuad unless changed):
// `DOTween::defaultEase = Ease::Linear;`. Sequences themselves run linearly.
struct DefaultEaseSetting {
  operator Ease() const;
  DefaultEaseSetting& operator=(Ease ease);
};
inline DefaultEaseSetting defaultEase;
}  // namespace DOTween

// Steps the tweens of one world.
class TweenManager final : public WorldSystem {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Step 7 of a frame: every playing tween advances by game or real time.
  void Update(float dt, float unscaledDt);
  void LateFrame(float dt, float unscaledDt) override { Update(dt, unscaledDt); }

  void Add(std::shared_ptr<detail::TweenCore> tween);
  int Kill(const Object* target, bool complete);
  int KillAll(bool complete);
  int activeCount() const;
  World& world() { return world_; }
  Ease defaultEase = Ease::OutQuad;

 private:
  World& world_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // top level, in creation order
};

}  // namespace engine
