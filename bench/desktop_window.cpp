// Frame times of the app's heaviest scenes in a real window, beside a bare SDL2 + GL program that
// only clears and swaps: the floor every frame pays for the window. Run under Xvfb, where the GL
// driver is the software renderer:
//   xvfb-run -s "-screen 0 1024x1024x24" build-bench/bin/bench_desktop --benchmark_repetitions=5
//
// A frame is the app's: the world steps (on a manual 60 Hz clock, so every run plays the same),
// draws with the widget overlay and swaps without vsync; glFinish then waits for the drawing.
// Counters: `allocs` heap allocations per frame on the main thread (operator new is replaced in
// this binary), `main_ms` the processor time of the main thread per frame (the world's step and
// the driver's vertex work and binning, which the raster threads wait for: it shrinks less with
// the machine's load than the wall time), `tris` and `draws` of the last frame. With
// POCKETDUO_BENCH_SHOTS=DIR each scene saves DIR/<benchmark>.png of its first measured frame, to
// compare looks.
//
// BM_PeakMemory runs each scene in a process of its own (this binary, filtered to that scene),
// beside the bare floors (bench_bare_window: SDL2 and GL alone, clearing and swapping, and the
// same with one shader program) and the headless automatic players (pocketduo), and prints each
// peak resident set with its ratio to both floors.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/showcase_demo.h"
#include "engine/backend/sdl/gl_draw.h"
#include "engine/backend/sdl/scene_renderer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/widget_renderer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/level_manager.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/game_strategy.h"
#include "tugwick/register_tugwick_types.h"

// ---- allocation counting --------------------------------------------------------------------

namespace {
std::atomic<int64_t> allocations{0};
thread_local bool countAllocations = false;  // only the thread that runs the frame
}  // namespace

void* operator new(std::size_t size) {
  if (countAllocations) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  if (countAllocations) allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
// GCC sees the malloc inside the replaced operator new and takes free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr int kWidth = 540, kHeight = 960;

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display (run under xvfb-run)");
  return false;
}

// ---- the floors: clear and swap; the same with one shaded triangle ---------------------------

// A bare window and context as the backend makes them; null (skipped) without one.
struct BareWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  explicit BareWindow(benchmark::State& state) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) state.SkipWithError(SDL_GetError());
    SDL_GL_SetSwapInterval(0);
  }
  ~BareWindow() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void Frame(int frame, const std::function<void()>& draw) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    float shade = static_cast<float>(frame % 60) / 60.0f;
    glClearColor(0.2f, 0.3f, 0.4f + 0.1f * shade, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (draw) draw();
    SDL_GL_SwapWindow(window);
    glFinish();
  }
};

void BM_Floor_ClearAndSwap(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  BareWindow bare(state);
  if (!bare.gl) return;
  int frame = 0;
  for (auto _ : state) bare.Frame(frame++, nullptr);
}

// The floor of any drawing: the software renderer's shader compiler and one shaded triangle over
// the window. Its peak memory is what the driver takes once anything is drawn with a shader.
void BM_Floor_OneProgram(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  BareWindow bare(state);
  if (!bare.gl) return;
  GLuint program = engine::CompileProgram(
      "#version 330 core\n"
      "void main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0, 1); }",
      "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(gl_FragCoord.xy / vec2(540, 960), 0.5, 1); }", "floor");
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  int frame = 0;
  for (auto _ : state)
    bare.Frame(frame++, [&] {
      glUseProgram(program);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    });
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
}

// ---- the app's scenes ---------------------------------------------------------------------

// A world in a window as the app makes it, on a manual clock stepped at 60 Hz.
struct WindowWorld {
  engine::SdlBackend* sdl = nullptr;
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<engine::World> world;

  bool Open(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    engine::RegisterEngineTypes();
    RegisterShowcaseTypes();
    GoodsSort::RegisterGoodsSortTypes();
    RegisterTugwickTypes();
    engine::SdlOptions so;
    so.vsync = false;
    so.audio = false;
    auto backend = std::make_unique<engine::SdlBackend>(so);
    if (!backend->ok()) {
      state.SkipWithError(backend->error().c_str());
      return false;
    }
    backend->AddOverlay(std::make_unique<engine::WidgetRenderer>());
    sdl = backend.get();
    auto manual = std::make_unique<engine::ManualClock>(std::chrono::system_clock::now());
    clock = manual.get();
    engine::WorldOptions w;
    w.backend = std::move(backend);
    w.clock = std::move(manual);
    world = std::make_unique<engine::World>(std::move(w));
    return true;
  }
  void Frame() {
    world->time().targetFrameRate = 0;  // no pacing (the games ask for 60 Hz): frames as fast as they draw
    world->Frame();
    glFinish();
    clock->Advance(1.0 / 60);
  }
  // Frames until `ready` holds (tables may come through a worker thread: real time passes too).
  bool RunUntil(const std::function<bool()>& ready, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (ready()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ready();
  }
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void MeasureFrames(benchmark::State& state, WindowWorld& w, const char* name) {
  if (const char* dir = std::getenv("POCKETDUO_BENCH_SHOTS"))
    w.sdl->SaveScreenshot(std::string(dir) + "/" + name + ".png");
  const int64_t before = allocations.load();
  const double mainBefore = ThreadSeconds();
  countAllocations = true;
  for (auto _ : state) w.Frame();
  countAllocations = false;
  const double frames = std::max(1.0, static_cast<double>(state.iterations()));
  state.counters["allocs"] = static_cast<double>(allocations.load() - before) / frames;
  state.counters["main_ms"] = (ThreadSeconds() - mainBefore) * 1000 / frames;
  state.counters["tris"] = static_cast<double>(w.sdl->sceneRenderer().triangles());
  state.counters["draws"] = w.sdl->sceneRenderer().drawCalls();
  state.counters["meshes"] = w.sdl->sceneRenderer().meshesDrawn();
}

void BM_Showcase(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  WindowWorld w;
  if (!w.Open(state)) return;
  w.world->LoadScene("Showcase");
  for (int i = 0; i < 120; ++i) w.Frame();  // loaded, every shader variant made, caches warm
  MeasureFrames(state, w, "showcase");
}

void BM_GoodsSortLevel159(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  WindowWorld w;
  if (!w.Open(state)) return;
  PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();
  w.world->System<engine::PreferenceStore>().SetInt("level", 159);
  w.world->LoadScene("Level");
  auto* lm = static_cast<Level::LevelManager*>(nullptr);
  if (!w.RunUntil([&] { return (lm = Level::LevelManager::Instance()) && lm->isLevelInited; }, 1200)) {
    state.SkipWithError("the level did not start");
    return;
  }
  for (int i = 0; i < 180; ++i) w.Frame();  // the goods have come forward
  MeasureFrames(state, w, "goodssort-159");
}

void BM_TugwickLevel120(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  WindowWorld w;
  if (!w.Open(state)) return;
  w.world->System<engine::PreferenceStore>().SetInt("TUGWICK_LAST_LEVEL", 120 - 1);
  Tugwick::GameController::gameStrategy() = std::make_shared<Tugwick::LevelGameStrategy>();
  w.world->LoadScene("LevelGame");
  Tugwick::GameController* gc = nullptr;
  if (!w.RunUntil([&] { return (gc = Tugwick::GameController::Instance()) && gc->IsLevelReady(); }, 1200)) {
    state.SkipWithError("the level did not start");
    return;
  }
  for (int i = 0; i < 240; ++i) w.Frame();  // the hooks have flown in
  MeasureFrames(state, w, "tugwick-120");
}

// ---- peak memory, each program in a process of its own ----------------------------------------

extern "C" char** environ;

// The peak resident set in MB of a program run to its end (what /usr/bin/time -v reports); its
// output goes nowhere. Negative when it could not run or failed.
double PeakMegabytes(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB
}

std::string BinaryFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<size_t>(n) : 0);
  return p.substr(0, p.rfind('/'));
}

void BM_PeakMemory(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  const std::string bin = BinaryFolder(), self = bin + "/bench_desktop", app = bin + "/pocketduo";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool inWindow;
    double mb = 0;
  };
  std::vector<Case> cases = {
      {"bare", {bin + "/bench_bare_window", "clear"}, false},
      {"bare_program", {bin + "/bench_bare_window", "one-program"}, false},
      {"showcase", {self, "--benchmark_filter=BM_Showcase/"}, true},
      {"goodssort159", {self, "--benchmark_filter=BM_GoodsSortLevel159/"}, true},
      {"tugwick120", {self, "--benchmark_filter=BM_TugwickLevel120/"}, true},
      {"headless_goodssort", {app, "--headless", "--autoplay", "goodssort", "--from", "1", "--levels", "200"}, false},
      {"headless_tugwick", {app, "--headless", "--autoplay", "tugwick", "--from", "1", "--levels", "120"}, false},
  };
  for (auto _ : state)
    for (Case& c : cases)
      if ((c.mb = PeakMegabytes(c.args)) < 0) {
        state.SkipWithError((c.args[0] + " did not run to its end").c_str());
        return;
      }
  const double bare = cases[0].mb, program = cases[1].mb;
  for (const Case& c : cases) {
    state.counters[std::string(c.name) + "_MB"] = c.mb;
    if (c.inWindow) state.counters[std::string(c.name) + "_x"] = c.mb / bare;
  }
  std::printf("peak memory: bare window %.1f MB, with one program %.1f MB\n", bare, program);
  for (const Case& c : cases)
    if (c.inWindow)
      std::printf("  %-20s %6.1f MB  %.2f x the bare window, %+.1f MB over one program\n", c.name, c.mb, c.mb / bare,
                  c.mb - program);
    else if (c.name != std::string("bare") && c.name != std::string("bare_program"))
      std::printf("  %-20s %6.1f MB\n", c.name, c.mb);
}

BENCHMARK(BM_Floor_ClearAndSwap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Floor_OneProgram)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Showcase)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GoodsSortLevel159)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TugwickLevel120)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
