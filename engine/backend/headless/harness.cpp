/*
 * Steps a World one frame at a time and feeds it scripted input. Without a usable backend from the
 * options it builds a headless one on a manual clock, which Frame moves on before running the
 * world; otherwise clock_ stays null and the step has no effect on the clock. Pointer, wheel and
 * key calls queue an event and run a frame, while the single touch calls just queue.
 */
#include "engine/backend/headless/harness.h"

#include <cassert>

#include "engine/backend/headless/headless_backend.h"
#include "engine/engine.h"
#include "engine/render/camera.h"

namespace engine {

Harness::Harness(HarnessOptions o) : step(o.step) {
  RegisterEngineTypes();
  WorldOptions w;
  if (o.backend) w.backend = o.backend();
  if (!w.backend) {
    auto clock = std::make_unique<ManualClock>(o.wallClock);
    // The raw pointer is taken before the move, which leaves the unique_ptr null.
    clock_ = clock.get();
    w.clock = std::move(clock);
    w.backend = std::make_unique<HeadlessBackend>(o.screenWidth, o.screenHeight);
  }
  w.contentDir = o.contentDir;
  w.dataDir = o.dataDir;
  w.generatedDir = o.generatedDir;
  w.seed = o.seed;
  world_ = std::make_unique<World>(std::move(w));
  // The first frame has no time step; later ones use `step`.
  world_->Frame();
}

Harness::~Harness() = default;

void Harness::Frame(double dt) {
  if (clock_) clock_->Advance(dt);
  world_->Frame();
}

void Harness::RunFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) Frame(dt < 0 ? step : dt);
}

void Harness::RunFor(double seconds, double dt) {
  double d = dt < 0 ? step : dt;
  // The target is in game time, the guard in frames: 2 seconds at a step of 0.5 allow 4 * 4 + 4 =
  // 20 frames, so at a time scale of 0.1 the run ends after 1 second of game time.
  double end = world_->time().time + seconds;
  // Game time may be scaled; count real frames when it stands still.
  int guard = static_cast<int>(seconds / d) * 4 + 4;
  while (world_->time().time < end - 1e-9 && guard-- > 0) Frame(d);
}

bool Harness::RunUntil(const std::function<bool()>& done, double maxSeconds, double dt) {
  double d = dt < 0 ? step : dt;
  for (double t = 0; t <= maxSeconds; t += d) {
    if (done()) return true;
    Frame(d);
  }
  // The last frame ran after the last check, so its outcome is still to be tested.
  return done();
}

bool Harness::LoadScene(const std::string& name) {
  world_->LoadScene(name);
  Frame();
  Frame();
  return world_->activeScene().name == name;
}

void Harness::Queue(const InputEvent& e) { world_->input().Queue(e); }

void Harness::Press(Vector2 p) {
  // Remembered for Scroll and for the Release that takes no point.
  pointer_ = p;
  Queue({InputEvent::Kind::MouseDown, 0, p, {}, KeyCode::None});
  Frame();
}

void Harness::MoveTo(Vector2 p) {
  pointer_ = p;
  Queue({InputEvent::Kind::MouseMove, 0, p, {}, KeyCode::None});
  Frame();
}

void Harness::Release(Vector2 p) {
  pointer_ = p;
  Queue({InputEvent::Kind::MouseUp, 0, p, {}, KeyCode::None});
  Frame();
}

void Harness::Tap(Vector2 p) {
  Press(p);
  Release(p);
}

void Harness::Drag(Vector2 from, Vector2 to, int steps) {
  Press(from);
  // Starts at 1 because Press already stands at `from`; the last step lands on `to`. With 8 steps
  // the whole drag takes 10 frames.
  for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  Release(to);
}

Vector2 Harness::ScreenOf(Vector3 w, Camera* camera) {
  if (!camera) camera = Camera::main();
  assert(camera && "no camera to project with");
  Vector3 s = camera->WorldToScreenPoint(w);
  return {s.x, s.y};
}

void Harness::Scroll(float steps) {
  Queue({InputEvent::Kind::Wheel, 0, pointer_, {0, steps}, KeyCode::None});
  Frame();
}

// No frame runs here, so several fingers can change within one frame; the caller runs it.
void Harness::TouchDown(int f, Vector2 p) { Queue({InputEvent::Kind::TouchDown, f, p, {}, KeyCode::None}); }
void Harness::TouchMove(int f, Vector2 p) { Queue({InputEvent::Kind::TouchMove, f, p, {}, KeyCode::None}); }
void Harness::TouchUp(int f, Vector2 p) { Queue({InputEvent::Kind::TouchUp, f, p, {}, KeyCode::None}); }

void Harness::Pinch(Vector2 c, float d0, float d1, int frames) {
  // Each finger sits half the distance from the centre: with c.x = 270 and d = 100 they are at 220
  // and 320.
  auto at = [&](float d, int side) { return Vector2{c.x + side * d / 2, c.y}; };
  TouchDown(0, at(d0, -1));
  TouchDown(1, at(d0, 1));
  Frame();
  for (int i = 1; i <= frames; ++i) {
    // From 100 to 200 in 4 frames the distances are 125, 150, 175 and 200.
    float d = d0 + (d1 - d0) * static_cast<float>(i) / static_cast<float>(frames);
    TouchMove(0, at(d, -1));
    TouchMove(1, at(d, 1));
    Frame();
  }
  TouchUp(0, at(d1, -1));
  TouchUp(1, at(d1, 1));
  Frame();
}

void Harness::PressKey(KeyCode k) {
  Queue({InputEvent::Kind::KeyDown, 0, {}, {}, k});
  // Gives the key a frame of being down before its release is queued.
  Frame();
  Queue({InputEvent::Kind::KeyUp, 0, {}, {}, k});
  Frame();
}

void Harness::FocusLost() {
  world_->SetApplicationFocus(false);
  world_->SetApplicationPause(true);
}

// Undoes FocusLost in reverse order: the pause ends before focus returns.
void Harness::FocusRegained() {
  world_->SetApplicationPause(false);
  world_->SetApplicationFocus(true);
}

void Harness::AdvanceWallClock(double seconds) {
  if (!clock_) return;
  clock_->SetWall(clock_->WallNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                          std::chrono::duration<double>(seconds)));
}

}  // namespace engine
