// Work that the desktop does off the main thread: on a thread of its own through std::async; in
// the browser's build, which has no threads, at once on the calling thread (there it reads from
// the page's own memory), the future then ready. Either way the caller waits on the future.
#pragma once

#include <exception>
#include <future>
#include <type_traits>
#include <utility>

namespace engine {

template <class F>
std::future<std::invoke_result_t<F>> RunInBackground(F&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  std::promise<std::invoke_result_t<F>> done;
  try {
    done.set_value(std::forward<F>(work)());
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
#else
  return std::async(std::launch::async, std::forward<F>(work));
#endif
}

}  // namespace engine
