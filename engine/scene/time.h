// Game time (scaled by timeScale, stops at 0), real time and frame counts of the current world.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;          // game seconds of this frame (the fixed step inside FixedUpdate)
  double time = 0;              // game seconds since the world began
  float unscaledDeltaTime = 0;  // real seconds of this frame
  // Real seconds per frame, averaged over the last ten frames or so (frame-rate read-outs).
  float smoothUnscaledDeltaTime = 0;
  double unscaledTime = 0;  // real seconds since the world began
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped (a debugger pause, a hitch)
  int targetFrameRate = 60;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
  double lastReal = -1;
};

// Static reads of the current world's time.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothUnscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float s);
  static int64_t frameCount();
  static float fixedDeltaTime();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
