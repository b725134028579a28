// Drives a headless world for tests and tools: a manual clock, frames with a chosen step, and
// scripted input (pointer, touches, wheel, keys, focus). Nothing waits in real time.
//
//   engine::Harness h;                 // a fresh world with its own singletons and store
//   h.LoadScene("Level");              // replaces the scene at the end of the next frame
//   h.RunFor(2.0);                     // two seconds of frames at the default step
//   h.Tap({270, 480});                 // press and release at a screen point
//   h.RunUntil([&] { return won; }, 30.0);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace engine {

class Camera;

struct HarnessOptions {
  std::string contentDir;  // default: the shipped content folder
  std::string dataDir;     // empty: an in-memory preference store
  // The files made at build time (sound clips, skin packages); default: the build's. A project
  // that embeds this one reads it from pocketduo::engine's POCKETDUO_GENERATED_DIR property.
  std::string generatedDir;
  uint32_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  double step = 1.0 / 60.0;
  WallTime wallClock = ManualClock::DefaultWall();  // where the wall clock starts
  // Another backend (the desktop window, for a tool that is watched), on the real clock: frames
  // then take the time they take, paced by the backend; the step arguments are ignored.
  std::function<std::unique_ptr<Backend>()> backend;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  World& world() { return *world_; }
  // The manual clock; null when the harness runs on a real backend and clock.
  ManualClock* clock() { return clock_; }
  bool realTime() const { return clock_ == nullptr; }
  double step = 1.0 / 60.0;

  // Frames.
  void Frame() { Frame(step); }
  void Frame(double dt);
  void RunFrames(int n, double dt = -1);
  void RunFor(double gameSeconds, double dt = -1);
  // Runs frames until `done` holds; false if it did not within `maxSeconds` of frame time (the
  // sum of the frames' steps on the harness clock, not the wall clock).
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0, double dt = -1);
  // Loads a scene and runs the frame that builds it plus one more (so Start has run).
  bool LoadScene(const std::string& name);

  // Pointer (the mouse, button 0). Each call queues events for the next frame and runs it.
  void Press(Vector2 screen);
  void MoveTo(Vector2 screen);
  void Release(Vector2 screen);
  void Release() { Release(pointer_); }
  void Tap(Vector2 screen);
  // Press at `from`, move in `steps` frames to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int steps = 8);
  // The screen point of a world point as `camera` (default: the main camera) sees it.
  Vector2 ScreenOf(Vector3 world, Camera* camera = nullptr);
  void TapWorld(Vector3 world, Camera* camera = nullptr) { Tap(ScreenOf(world, camera)); }
  void Scroll(float steps);
  // Two fingers move apart (factor > 1) or together around `center` over `frames` frames.
  void Pinch(Vector2 center, float startDistance, float endDistance, int frames = 8);
  void TouchDown(int finger, Vector2 p);
  void TouchMove(int finger, Vector2 p);
  void TouchUp(int finger, Vector2 p);

  // Keys and focus.
  void PressKey(KeyCode k);
  void FocusLost();
  void FocusRegained();

  // The wall clock (lives regenerate by it); moving it does not move game time.
  void SetWallClock(WallTime t) {
    if (clock_) clock_->SetWall(t);
  }
  void AdvanceWallClock(double seconds);

 private:
  void Queue(const InputEvent& e);
  ManualClock* clock_ = nullptr;
  std::unique_ptr<World> world_;
  Vector2 pointer_;
};

}  // namespace engine
