// Where the app as a web page (the browser's build) differs from the desktop program: who runs
// the frames, and the page's status object (window.pocketduo) that the page and its tests read.
#pragma once

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {
class World;
}

namespace WebPage {

// After each frame: window.pocketduo.scene, .frame and .time follow the world (the page only).
void FrameDone(engine::World& world);
// When the run ends: window.pocketduo.ended = exit code (the page only).
void Ended(int exitCode);
// The start panel's first frame is drawn: the page loads the content that frame did not read.
void FirstFrameDrawn();
// False while the page is still reading the data folder (the preference store) from IndexedDB or
// loading the content that the first frame did not read; true once both are in (the folder read
// or refused), and always off the page.
bool AllArrived();

// Runs `run->Frame()` until it returns false and gives `run->exitCode`. On the desktop that is a
// loop; in the browser each frame is one of its animation frames, and this returns at once (0)
// while the page goes on.
template <class Run>
int RunFrames(std::unique_ptr<Run> run) {
#ifdef __EMSCRIPTEN__
  static std::unique_ptr<Run> page;
  page = std::move(run);
  emscripten_set_main_loop(
      [] {
        if (page->Frame()) return;
        emscripten_cancel_main_loop();
        Ended(page->exitCode);
      },
      0, false);
  return 0;
#else
  while (run->Frame()) {
  }
  return run->exitCode;
#endif
}

}  // namespace WebPage
