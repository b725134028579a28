// The narrow interface through which the engine meets a machine. The headless backend (tests,
// tools) has no window; the desktop backend draws, plays sound and turns real input into events.
// A backend that overrides nothing meets no machine: nothing to poll, nothing drawn, a 540 x 960
// screen; a world made without a backend has one of those.
#pragma once

#include <string>

namespace engine {

class World;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const { return "none"; }
  // Queues input events into world.input(), reports focus and quit requests.
  virtual void PollEvents(World& /*world*/) {}
  // Step 8: draws the world (nothing headless).
  virtual void Render(World& /*world*/) {}
  // At the start of each frame: waits until the frame is due at the target frame rate (nothing
  // headless).
  virtual void WaitForNextFrame(World& /*world*/) {}
  virtual int ScreenWidth() const { return 540; }
  virtual int ScreenHeight() const { return 960; }
  virtual bool TouchSupported() const { return false; }
  // Writes a PNG of what is on screen; false when there is nothing to capture.
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
};

}  // namespace engine
