/*
 * Runs routines as chains of nested coroutines that share one RoutineState. Start runs a routine
 * up to its first wait; the awaiter notes in the state which frame to resume and what it waits
 * for, and ResumeDue later resumes that frame once the wait is over. A child that ends hands
 * control straight to its parent. Finish destroys the frames and marks the state, but the entry
 * stays in `states_` until the end of ResumeDue, so lists can be walked while routines stop.
 */
#include "engine/scene/scheduler.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// ---- Routine ----------------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // Returning a handle resumes it at once. A child returns its parent; the outermost frame has
  // none, so it marks the routine finished and control goes back to Resume.
  auto& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  // The child shares its parent's state, so a wait at any depth reaches the same RoutineState.
  // Returning the child's handle starts it immediately, in the same frame.
  auto& child = h_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->leaf = h_;
  return h_;
}

void Routine::await_resume() {
  // An exception stored by the child continues in the parent at its co_await, so it can be caught
  // there or climb to the outermost frame.
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

bool RoutineHandle::IsDone() const {
  auto s = state_.lock();
  // Finished states are erased, so an expired pointer means done, as does an empty handle.
  return !s || s->finished;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  // Waiting for another routine is a polled condition. It holds a weak pointer, so it does not
  // keep the other routine's state alive.
  detail::WaitAwaiter w{detail::WaitKind::Condition, 0, [s = state_] {
                          auto p = s.lock();
                          return !p || p->finished;
                        }};
  w.await_suspend(h);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  assert(s && "waits are only valid inside a started routine");
  const TimeState& t = s->world->time();
  // Also brings `leaf` back to the parent after a child has ended, since the parent is now the one
  // that waits.
  s->leaf = h;
  s->wait = kind;
  s->waitFrame = t.frameCount;
  s->condition = std::move(condition);
  // Stored as a point on the matching clock: waiting 2 seconds at time 10 gives 12.
  if (kind == WaitKind::GameSeconds) s->until = t.time + seconds;
  if (kind == WaitKind::RealSeconds) s->until = t.unscaledTime + seconds;
}

// ---- Scheduler --------------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (auto& s : states_) s->root = Routine();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  if (routine.done()) return {};
  assert(owner && "a routine needs an owner");
  auto s = std::make_shared<RoutineState>();
  s->root = std::move(routine);
  s->leaf = s->root.h_;
  // Must be set before the first Resume, because waits find their state through the promise.
  s->root.h_.promise().state = s.get();
  s->owner = owner;
  s->object = owner->gameObject();
  s->world = &world_;
  if (!owner->gameObject()->activeInHierarchy()) {
    Log::Error("routine not started: object \"{}\" is inactive", owner->gameObject()->name);
    return {};
  }
  s->object->routineCount_++;
  // Listed before it runs, since the body runs inside this call up to its first wait and may
  // itself start or stop routines.
  states_.push_back(s);
  RoutineHandle h{s};
  Resume(*s);
  return h;
}

void Scheduler::Resume(RoutineState& s) {
  s.running = true;
  s.wait = detail::WaitKind::None;
  s.leaf.resume();
  s.running = false;
  if (s.finished || s.root.h_.done()) {
    // Only an exception that left the outermost frame arrives here. It is logged and ends this
    // routine alone; the others due this frame still run.
    if (auto& err = s.root.h_.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Log::Error("routine on \"{}\" failed: {}", s.object->name, e.what());
      } catch (...) {
        Log::Error("routine on \"{}\" failed", s.object->name);
      }
      err = nullptr;
    }
    Finish(s);
  } else if (s.stopRequested) {
    Finish(s);
  }
}

void Scheduler::Finish(RoutineState& s) {
  if (s.running) {  // stopped from inside itself: end it once it suspends
    s.stopRequested = true;
    return;
  }
  // Destroys the outermost frame and the children it owns, along with their locals.
  s.root = Routine();
  s.finished = true;
  if (s.object) {
    s.object->routineCount_--;
    s.object = nullptr;
  }
}

void Scheduler::Stop(const RoutineHandle& h) {
  if (auto s = h.state_.lock(); s && !s->finished) Finish(*s);
}

void Scheduler::StopAllOf(GameObject* object) {
  for (auto& s : states_)
    if (!s->finished && s->object == object) Finish(*s);
}

void Scheduler::StopAllOf(Component* owner) {
  for (auto& s : states_)
    if (!s->finished && s->owner == owner) Finish(*s);
}

void Scheduler::ResumeDue() {
  const TimeState& t = world_.time();
  // Routines started during the loop land past `n` and wait for the next call. Access is by index
  // because such a start can reallocate `states_`; the RoutineState itself stays in place.
  size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *states_[i];
    // A wait begun in frame 7 is not looked at before frame 8, even one of zero seconds.
    if (s.finished || s.stopRequested || s.running || t.frameCount <= s.waitFrame) continue;
    bool due = false;
    switch (s.wait) {
      case detail::WaitKind::None:
      case detail::WaitKind::Frame:
        due = true;
        break;
      case detail::WaitKind::GameSeconds:
        // The small margin absorbs rounding in summed times: 11.9999999999 counts as having
        // reached 12.
        due = t.time >= s.until - 1e-9;
        break;
      case detail::WaitKind::RealSeconds:
        due = t.unscaledTime >= s.until - 1e-9;
        break;
      case detail::WaitKind::Condition:
        due = !s.condition || s.condition();
        break;
    }
    // The condition is foreign code and may have stopped this very routine, so `finished` is
    // checked again.
    if (due && !s.finished) Resume(*states_[i]);
  }
  std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

size_t Scheduler::liveCount() const {
  size_t n = 0;
  for (auto& s : states_) n += !s->finished;
  return n;
}

}  // namespace engine
