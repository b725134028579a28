/*
 * Forwards reads and settings to the TimeState of the current world, looked up on each call.
 * During a fixed step, deltaTime and time switch to the fixed step and the fixed clock, so the
 * same code works in both kinds of update.
 */
#include "engine/scene/time.h"

#include "engine/scene/world.h"

namespace engine {

static TimeState& T() { return World::Current().time(); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::smoothUnscaledDeltaTime() { return T().smoothUnscaledDeltaTime; }
double Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0, so -1 pauses game time and does not run it backwards.
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
int64_t Time::frameCount() { return T().frameCount; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

}  // namespace engine
