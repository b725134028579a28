// Resumable routines: C++20 coroutines owned by a component's object and resumed by the world
// once per frame (after the per-frame steps). A routine is started with
// Component::StartCoroutine, which runs it at once up to its first wait. Waits:
//   co_await NextFrame();            one frame
//   co_await WaitForSeconds(s);      seconds of game time (scaled; stops at time scale 0)
//   co_await WaitForSecondsRealtime(s);
//   co_await WaitUntil(pred);        a condition tested once per frame
//   co_await OtherIE();              another routine, run as a child until it ends
//   co_await handle;                 a routine started elsewhere (RoutineHandle), until it ends
//   co_await operation;              an engine operation (scene load, web request) until done
// Every wait resumes at the earliest in the next frame.
//
// With g++ 12 a lambda temporary inside a co_await operand is destroyed twice, so a condition
// written in place may capture only `this` or by reference; one that owns something (a shared
// pointer, a string) goes into a named local first (tools/check_sources.py enforces this):
//   auto landed = WaitUntil([flag] { return *flag; });
//   co_await landed;
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

class Component;
class GameObject;
struct RoutineState;

// Something that finishes later: a background scene load, a web request.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone = false;
  float progress = 0.0f;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    RoutineState* state = nullptr;         // the started routine this frame belongs to
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !h_ || h_.done(); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  friend class Scheduler;
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }
  Handle h_;
};

// Refers to a started routine; reads done once it has ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsDone() const;
  bool operator==(const RoutineHandle& o) const { return state_.lock() == o.state_.lock(); }
  explicit operator bool() const { return !IsDone(); }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  friend class Scheduler;
  friend class Component;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Condition };
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::Frame, 0, {}}; }
inline detail::WaitAwaiter WaitForSeconds(double s) { return {detail::WaitKind::GameSeconds, s, {}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) { return {detail::WaitKind::RealSeconds, s, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> c) { return {detail::WaitKind::Condition, 0, std::move(c)}; }
inline detail::WaitAwaiter WaitWhile(std::function<bool()> c) {
  return {detail::WaitKind::Condition, 0, [c = std::move(c)] { return !c(); }};
}
template <class Op>
requires std::is_base_of_v<AsyncOperation, Op> detail::WaitAwaiter operator co_await(std::shared_ptr<Op> op) {
  return {detail::WaitKind::Condition, 0, [op = std::move(op)] { return !op || op->isDone; }};
}

}  // namespace engine
