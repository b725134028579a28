// The handle operations of tweens and sequences: settings, callbacks, control and queries.
#include "engine/tween/tween_internal.h"

namespace engine {

using detail::Live;

// ---- handles ------------------------------------------------------------------------------------

namespace {

// Loops and delay decide a child's place in its sequence, so they are fixed once it is added.
detail::TweenCore* Unsequenced(const std::shared_ptr<detail::TweenCore>& c) {
  // Empty and killed handles give null as well, so callers need a single check; a child asserts in
  // debug builds and is otherwise ignored.
  detail::TweenCore* t = Live(c);
  if (t && t->parent) {
    assert(!"this control is not available on a tween inside a sequence");
    return nullptr;
  }
  return t;
}

}  // namespace

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
  // kDefault is NaN, which no real amplitude or period can equal, so it can stand for the curve's
  // own value.
  return SetEase(ease, Easing::kDefault, Easing::kDefault);
}
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, Easing::kDefault);
}
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float amplitude, float period) {
  if (auto* t = Live(core_)) {
    // The ease is read at every write of the value, so changing it on a running tween shows at the
    // next step and can make the value jump.
    t->ease = ease;
    t->easeA = amplitude;
    t->easeP = period;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
  if (auto* t = Unsequenced(core_)) {
    // Zero loops become one. Any negative count is endless, not just -1.
    t->loops = loops == 0 ? 1 : loops;
    t->loopType = type;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
  // Refused after the start: a delay raised above elapsedDelay would make Step hold a tween that
  // is already running.
  if (auto* t = Unsequenced(core_); t && !t->started) t->delay = std::max(0.0f, seconds);
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetUpdate(UpdateType type) {
  // The manager reads this on top-level tweens only; a child follows the clock of its sequence.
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
  // Checked at the moment of completion. Turning it on for a tween that has already completed does
  // not kill it, since Step no longer gets that far.
  if (auto* t = Live(core_)) t->autoKill = autoKill;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetTarget(Object* target) {
  if (auto* t = Live(core_)) {
    t->target = Handle<Object>(target);
    // The handle reads null both when no target was set and when the target is destroyed; this
    // flag tells the two apart in Alive. A null target unbinds the tween.
    t->hasTarget = target != nullptr;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::BindLifetime(std::weak_ptr<const void> owner) {
  if (auto* t = Live(core_)) {
    t->owner = std::move(owner);
    // As with hasTarget, the flag separates "no owner" from "owner gone"; an owner that has
    // already expired ends the tween at its next step.
    t->hasOwner = true;
  }
  return self();
}
template <class Self>
Self& TweenApi<Self>::From() {
  // A value tween reads its start and counts as started from here on, so SetDelay and SetRelative
  // must come before this call, and the tween can no longer be added to a sequence.
  if (auto* t = Live(core_)) t->From();
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> fn) {
  // Each callback has one slot: a second call replaces the first function.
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
  if (auto* t = Unsequenced(core_); t && !t->complete) t->playing = true;
}
template <class Self>
void TweenApi<Self>::Pause() {
  if (auto* t = Unsequenced(core_)) t->playing = false;
}
template <class Self>
void TweenApi<Self>::TogglePause() {
  // A completed tween is not playing, and Play ignores it, so toggling leaves it as it is.
  if (IsPlaying())
    Pause();
  else
    Play();
}
template <class Self>
void TweenApi<Self>::Rewind(bool includeDelay) {
  if (auto* t = Unsequenced(core_)) t->Rewind(includeDelay);
}
template <class Self>
void TweenApi<Self>::Restart(bool includeDelay) {
  if (auto* t = Unsequenced(core_)) {
    t->Rewind(includeDelay);
    // Set after Rewind, which leaves the tween paused.
    t->playing = true;
  }
}
template <class Self>
void TweenApi<Self>::Complete() {
  if (auto* t = Unsequenced(core_)) t->Complete();
}
template <class Self>
void TweenApi<Self>::Kill(bool complete) {
  auto* t = Live(core_);
  if (!t) return;
  // A child is killed where it stands, whatever `complete` says, since its sequence owns its
  // clock. If Complete already killed the tween through autoKill, the Kill below returns at once
  // and onKill still runs once.
  if (complete && !t->parent) t->Complete();
  t->Kill(true);
}
template <class Self>
void TweenApi<Self>::Goto(float seconds, bool andPlay) {
  if (auto* t = Unsequenced(core_)) {
    // If this is called from one of the tween's own callbacks, the new generation stops the move
    // that was running.
    ++t->generation;
    // The delay counts as spent; otherwise the next step would wait it out before moving on.
    t->elapsedDelay = t->delay;
    t->MoveTo(std::max(0.0f, seconds), false);
    // The move can kill the tween if its target is gone. Goto(5, true) on a single 2 second loop
    // lands on the end, so it is complete and does not play.
    if (!t->killed) t->playing = andPlay && !t->complete;
  }
}

namespace {
template <class V>
void ChangeEnd(const std::shared_ptr<detail::TweenCore>& c, const V& end, float duration, bool snapStart) {
  detail::TweenCore* t = Unsequenced(c);
  if (!t) return;
  // Besides the tween's own type, a Vector3 tween accepts a float for all axes: 2 becomes {2, 2,
  // 2}. On a mismatch nothing has changed yet, the duration included.
  bool fits = t->ChangeEnd(detail::TweenValue(end), snapStart);
  assert(fits && "ChangeEndValue needs a value tween of the same value type");
  if (!fits) return;
  if (duration >= 0) t->duration = duration;
  // A tween that has not started works out its end from the new setting when it starts.
  if (!t->started) return;
  // Back to the start, still playing: the tween runs again towards the new end.
  bool wasPlaying = t->playing || t->complete;
  // Rewind clears both playing and complete, so they are read before it. A finished tween runs
  // again, a paused one stays paused, and the delay is not repeated.
  t->Rewind(false);
  t->playing = wasPlaying;
}
}  // namespace

template <class Self>
Self& TweenApi<Self>::ChangeEndValue(float end, float duration, bool snap) {
  ChangeEnd(core_, end, duration, snap);
  return self();
}
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Vector2 end, float duration, bool snap) {
  ChangeEnd(core_, end, duration, snap);
  return self();
}
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Vector3 end, float duration, bool snap) {
  ChangeEnd(core_, end, duration, snap);
  return self();
}
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Quaternion end, float duration, bool snap) {
  ChangeEnd(core_, end, duration, snap);
  return self();
}
template <class Self>
Self& TweenApi<Self>::ChangeEndValue(Color end, float duration, bool snap) {
  ChangeEnd(core_, end, duration, snap);
  return self();
}

template <class Self>
bool TweenApi<Self>::IsActive() const {
  auto* t = Live(core_);
  return t && t->Alive();
}
template <class Self>
bool TweenApi<Self>::IsPlaying() const {
  auto* t = Live(core_);
  // Also true while the delay is still running.
  return t && t->Alive() && t->playing && !t->complete;
}
template <class Self>
bool TweenApi<Self>::IsComplete() const {
  // Read without Live, so a tween killed on completion still reports that it completed.
  return core_ && core_->complete;
}
template <class Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const {
  if (!core_ || core_->beforeStart) return 0;
  // With 2 second loops, half a second into the second one, this gives 2.5 with loops and 0.5
  // without. Yoyo does not make it count down.
  return static_cast<float>(includeLoops ? core_->Time() : core_->pos);
}
template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return static_cast<float>(includeLoops ? core_->FullDuration() : core_->duration);
}
template <class Self>
int TweenApi<Self>::CompletedLoops() const {
  if (!core_ || core_->beforeStart) return 0;
  // The loop index stays on the last loop at completion: after 3 loops it is 2, and the 1 added
  // makes 3.
  return static_cast<int>(core_->loop) + (core_->complete ? 1 : 0);
}

// The member templates are defined only in this source and the header declares these instances
// extern, so another handle type would need its own line here.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

}  // namespace engine
