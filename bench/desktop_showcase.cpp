// Frame time of the showcase scene in a real window (run under Xvfb for the software renderer):
// every frame steps the world, draws it, and waits for the drawing to finish.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "app/showcase_demo.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  RegisterShowcaseTypes();
  engine::SdlOptions so;
  so.vsync = false;
  so.audio = false;
  auto backend = std::make_unique<engine::SdlBackend>(so);
  if (!backend->ok()) {
    state.SkipWithError(backend->error().c_str());
    return;
  }
  auto clock = std::make_unique<engine::ManualClock>(std::chrono::system_clock::now());
  engine::ManualClock* manual = clock.get();
  engine::WorldOptions w;
  w.backend = std::move(backend);
  w.clock = std::move(clock);
  engine::World world(std::move(w));
  world.time().targetFrameRate = 0;  // no pacing: frames as fast as they draw
  world.LoadScene("Showcase");
  for (int i = 0; i < 30; ++i) {  // the scene loads and every shader variant is made
    world.Frame();
    manual->Advance(1.0 / 60);
  }
  for (auto _ : state) {
    world.Frame();
    glFinish();
    manual->Advance(1.0 / 60);
  }
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
