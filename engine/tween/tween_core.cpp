// The tween clock: start, step, jumps to an absolute time, kill, complete, rewind.
#include "engine/tween/tween_internal.h"

namespace engine {
namespace detail {

bool TweenCore::EnsureStarted() {
  if (started) return true;
  if (!Alive()) {
    KillSilently();
    return false;
  }
  // Set before Startup, so a getter that reaches back into this tween does not start it twice. The
  // getter may also kill it, hence the check below.
  started = true;
  Startup();
  return !killed;
}

void TweenCore::Step(double dt) {
  if (killed || !playing || complete) return;
  if (elapsedDelay < delay) {
    elapsedDelay += dt;
    if (elapsedDelay < delay) return;
    // Only the part beyond the delay moves the clock: with a delay of 1, 0.9 elapsed and a step of
    // 0.25, 0.15 is passed on.
    dt = elapsedDelay - delay;
  }
  MoveTo(Time() + dt, true);
  // Children are moved by MoveTo, not Step, so they survive completion and can replay when their
  // sequence loops.
  if (complete && autoKill && !killed) Kill(true);
}

void TweenCore::MoveTo(double to, bool fire) {
  if (killed) return;
  BusyScope scope(*this);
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
  // Callbacks and setters may jump or kill this tween; each check against this value ends the
  // outer move so it cannot overwrite the newer one.
  const uint64_t gen = generation;
  const double full = FullDuration();
  const int64_t lastLoop = Endless() ? std::numeric_limits<int64_t>::max() : std::max(loops, 1) - 1;
  to = std::min(to, full);

  auto finish = [&](bool reachedEnd) {
    if (fire && !Call(onUpdate, gen)) return;
    if (!reachedEnd || complete) return;
    // The flags are set before the callbacks, so a Restart made inside one is not undone
    // afterwards.
    complete = true;
    playing = false;
    if (fire && Call(onStepComplete, gen)) Call(onComplete, gen);
  };

  // Handled apart because the code below divides by duration.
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
    // The cap keeps the cast within int64 range. With three 2 second loops, 5 lands in loop 2; 6
    // would give 3 and is held to 2, at its end.
    int64_t landing = std::min(static_cast<int64_t>(std::min(to / duration, 9e18)), lastLoop);
    if (landing != loop) {
      bool forward = landing > loop;
      beforeStart = false;
      loop = landing;
      pos = forward ? 0 : duration;
      LoopEntered(forward);
      if (killed || generation != gen) return;
    }
  }

  if (to >= Time() || beforeStart) {
    beforeStart = false;
    while (true) {
      double loopStart = static_cast<double>(loop) * duration;
      // A time exactly on a loop's end belongs to the next loop, except in the last one. From 1 to
      // 5 with 2 second loops, the values at 2 and 4 are written on the way.
      if (to < loopStart + duration || loop == lastLoop) {
        pos = std::min(to - loopStart, duration);
        Apply(fire);
        if (killed || generation != gen) return;
        finish(loop == lastLoop && pos >= duration);
        return;
      }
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

  // Moving back reopens a completed tween; loop ends crossed in this direction do not call
  // onStepComplete.
  complete = false;
  while (true) {
    double loopStart = static_cast<double>(loop) * duration;
    if (to >= loopStart || loop == 0) {
      pos = std::max(to - loopStart, 0.0);
      Apply(fire);
      if (killed || generation != gen) return;
      finish(false);
      return;
    }
    pos = 0;
    Apply(fire);
    if (killed || generation != gen) return;
    --loop;
    pos = duration;
    LoopEntered(false);
    if (killed || generation != gen) return;
  }
}

void TweenCore::Kill(bool callOnKill) {
  if (killed) return;
  // Set first, so a Kill from inside onKill returns at once. The scope then releases the
  // callables, or leaves that to an outer call still running.
  killed = true;
  playing = false;
  BusyScope scope(*this);
  if (callOnKill && onKill) onKill();
}

void TweenCore::Complete() {
  if (killed || Endless()) return;
  ++generation;
  elapsedDelay = delay;
  MoveTo(FullDuration(), true);
  // A child is left for its sequence to keep or kill.
  if (complete && autoKill && !killed && !parent) Kill(true);
}

void TweenCore::Rewind(bool includeDelay) {
  if (killed) return;
  ++generation;
  MoveTo(-1, false);
  complete = false;
  playing = false;
  if (includeDelay) elapsedDelay = 0;
}

}  // namespace detail
}  // namespace engine
