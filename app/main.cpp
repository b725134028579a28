// Pocket Duo: the desktop game and its headless form. Registers every component type, opens the
// data folder and runs the start scene (or the one named on the command line).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ads/ads_types.h"
#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "app/autoplay/runner.h"
#include "app/showcase_demo.h"
#include "app/tugwick_tour.h"
#include "app/web_page.h"
#include "debug/level_endings.h"
#include "debug/register_debug_types.h"
#include "debug/sr_options.h"
#include "engine/backend/headless/harness.h"
#if POCKETDUO_DESKTOP
#include "engine/backend/sdl/debug_overlay.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/widget_renderer.h"
#endif
#include "engine/core/log.h"
#include "engine/core/process_times.h"
#include "engine/engine.h"
#include "engine/host_sim/simulated_host.h"
#include "engine/platform/debug_panel.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/ui/notice.h"
#include "goodssort/goodssort.h"
#include "resources/app_settings.h"
#include "startup/startup_types.h"
#include "tugwick/register_tugwick_types.h"

namespace {

struct Options {
  bool headless = false;
  std::string scene = "Start";
  std::string dataDir;
  std::string contentDir;  // empty: the installed or the source content folder
  uint32_t seed = 0;
  double seconds = 0;      // headless: stop after this much game time (0: until the game quits)
  std::string screenshot;  // desktop: save a PNG of the window after `after` seconds, then quit
  double after = 1;
  AppSettings settings;       // settings.json of the data folder, then the command line's overrides
  std::string host = "none";  // "simulated": play as on a phone, with the desktop's simulated host
  std::string debugCommands;  // desktop: a file whose appended lines name debug panel actions
};

// The XDG data folder of the app, made if missing.
std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local/share";
  else
    base = fs::temp_directory_path();
  fs::path dir = base / "pocketduo";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) engine::Log::Error("data folder {} could not be made: {}", dir.string(), ec.message());
  return dir.string();
}

// Command-line values over the settings file's, by the settings' own key names.
void ApplyOverrides(AppSettings& settings, const std::map<std::string, std::string>& overrides) {
  engine::RecordInfo info;
  engine::Fields<AppSettings> fields(info);
  AppSettings::Describe(fields);
  engine::LoadContext ctx("the command line");
  for (const auto& [key, value] : overrides) info.FindField(key)->load(&settings, value, ctx);
}

// The types of the start panel and of every scene, then those of the games' scenes alone.
void RegisterStartTypes() {
  engine::RegisterEngineTypes();
  SDKExtension::RegisterAdsTypes();
  RegisterStartupTypes();
  RegisterDebugTypes();
}
void RegisterGameTypes() {
  GoodsSort::RegisterGoodsSortTypes();
  RegisterTugwickTypes();
  RegisterShowcaseTypes();
}
void RegisterAllTypes() {
  RegisterStartTypes();
  RegisterGameTypes();
}

void AddDebugOptions(engine::World& world) {
  SROptions::AddToDebugPanel(world);
  LevelEndings::AddToDebugPanel(world);
}

// Every ad request of the run goes to one player (the front object survives scene loads). Off a
// phone it is the stub, which grants every reward at once. With the simulated host the app runs as
// on a phone: the start scene's PlatformManager installs the host's ad player, and the host shows
// the ads, the login and the agreement over the window.
void InstallHostAndAdPlayer(const Options& o) {
  if (o.host == "simulated") {
    engine::SystemInfo::facts().platform = engine::RuntimePlatform::Android;
    engine::SimulatedHost::Install();
    return;
  }
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
}

// A screen whose scene cannot be built sends the player back (to the screen before, else the start
// panel) and says so over it, instead of leaving an empty window.
void ReturnFromBrokenScenes(engine::World& world) {
  world.SetHomeScene("Start");
  world.onSceneFailed = [](const std::string& failed, const std::string& back) {
    std::string where = back.empty() ? "" : back == "Start" ? ",已返回开始画面" : ",已返回上一画面";
    engine::ShowNotice("画面「" + failed + "」加载失败" + where + "\nthe screen \"" + failed + "\" could not be loaded",
                       5);
  };
}

// Headless play runs frames as fast as they come on a manual clock at the target frame rate, so
// a run is the same however fast the machine is.
int RunHeadless(const Options& o) {
  engine::HarnessOptions ho;
  ho.contentDir = o.contentDir;
  ho.dataDir = o.dataDir;
  ho.seed = o.seed;
  ho.wallClock = std::chrono::system_clock::now();
  engine::Harness h(ho);
  InstallHostAndAdPlayer(o);
  AddDebugOptions(h.world());
  AppSettings::Current() = o.settings;
  ReturnFromBrokenScenes(h.world());
  h.world().LoadScene(o.scene);
  while (!h.world().quitRequested && (o.seconds <= 0 || h.world().time().time < o.seconds))
    h.Frame(1.0 / std::max(1, h.world().time().targetFrameRate));
  return 0;
}

#if POCKETDUO_DESKTOP
// Follows a file that a script appends lines to, each naming a debug panel action
// (DebugPanel::RunCommand), and runs each new whole line once, in the frame it is seen.
struct DebugCommandFile {
  std::string path;  // empty: none
  uintmax_t read = 0;

  void RunNewLines(engine::World& world) {
    std::error_code ec;
    if (path.empty() || std::filesystem::file_size(path, ec) <= read || ec) return;
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read));
    std::string line;
    while (std::getline(in, line) && !in.eof()) {  // a line without its end is still being written
      read += line.size() + 1;
      engine::Log::Info("debug command: {}", line);
      world.System<engine::DebugPanel>().RunCommand(line);
    }
  }
};

// The desktop game: a window at the target frame rate, sound, real input.
// The desktop window with the widget and debug overlays; null (logged) when no window can be had.
std::unique_ptr<engine::SdlBackend> MakeDesktopBackend(const Options& o) {
  engine::SdlOptions so;
  so.screenshotDir = o.dataDir;
  auto backend = std::make_unique<engine::SdlBackend>(so);
  if (!backend->ok()) {
    engine::Log::Error("no desktop window ({}); try --headless", backend->error());
    return nullptr;
  }
  backend->AddOverlay(std::make_unique<engine::WidgetRenderer>());
  backend->AddOverlay(std::make_unique<engine::DebugOverlay>());
  return backend;
}

// The window's run: its world and what is checked after each frame. On the heap: in the browser
// main returns while the page goes on calling Frame at each of its animation frames.
struct DesktopRun {
  Options o;
  std::chrono::steady_clock::time_point processStart;
  engine::SdlBackend* sdl = nullptr;
  std::unique_ptr<engine::World> world;
  DebugCommandFile commands;
  int frames = 0;
  int exitCode = 0;
  bool gameTypesDue = false;  // the games' types are registered once the first frame is drawn

  // One frame; false (with exitCode) when the run is over.
  bool Frame() {
    if (world->quitRequested) return false;
    // In the browser the start panel's first frame may come while the data folder is still being
    // read and before the content it does not read has arrived; the frames after it, which may
    // open the preference store and read any content, wait for both.
    if (frames > 0 && !WebPage::AllArrived()) return true;
    if (frames > 0 && std::exchange(gameTypesDue, false)) RegisterGameTypes();
    commands.RunNewLines(*world);
    world->Frame();
    if (++frames == 1) {  // the first scene is built before the first frame, which draws it
      WebPage::FirstFrameDrawn();
      engine::ProcessTimes times = engine::ReadProcessTimes();
      engine::Log::Info(
          "first frame of the scene {:.0f} ms after start ({:.0f} ms after the process started, {:.0f} ms of "
          "processor time)",
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count(),
          times.sinceStartMs, times.processorMs);
    }
    WebPage::FrameDone(*world);
    if (!o.screenshot.empty() && world->time().realtimeSinceStartup >= o.after) {
      bool saved = sdl->SaveScreenshot(o.screenshot);
      if (saved) engine::Log::Info("screenshot saved to {}", o.screenshot);
      exitCode = saved ? 0 : 1;
      return false;
    }
    return !world->quitRequested;
  }
};

int RunDesktop(const Options& o, std::chrono::steady_clock::time_point processStart) {
  auto backend = MakeDesktopBackend(o);
  if (!backend) return 1;
  auto run = std::make_unique<DesktopRun>();
  run->o = o;
  run->processStart = processStart;
  run->sdl = backend.get();
  run->commands.path = o.debugCommands;
  engine::WorldOptions w;
  w.backend = std::move(backend);
  w.contentDir = o.contentDir;
  w.dataDir = o.dataDir;
  w.seed = o.seed;
  // The start panel shows first: no game scene is built before it has been drawn, so its first
  // frame does not wait for the games' types. Debug commands may ask for one in that frame.
  run->gameTypesDue = o.scene == "Start" && o.debugCommands.empty();
  if (!run->gameTypesDue) RegisterGameTypes();
  run->world = std::make_unique<engine::World>(std::move(w));
  engine::World& world = *run->world;
  InstallHostAndAdPlayer(o);
  AddDebugOptions(world);
  AppSettings::Current() = o.settings;
  if (int mb = run->sdl->graphicsMemoryMB()) engine::SystemInfo::facts().graphicsMemoryMB = mb;
  ReturnFromBrokenScenes(world);
  world.LoadSceneNow(o.scene);  // no empty frame is drawn before it
  return WebPage::RunFrames(std::move(run));
}
#endif

// Plays a game's levels by itself (see app/autoplay/runner.h). Without --headless the player is
// watched in the window, at the real pace. It uses its own store (in memory unless --data-dir is
// given), so the player's progress is untouched. Each game's types are registered by its player.
int RunAutoplay(const Options& o, const std::string& game, Autoplay::Options a) {
  std::optional<Autoplay::Game> g = Autoplay::GameNamed(game);
  if (!g) {
    engine::Log::Error("--autoplay: unknown game \"{}\" (known: goodssort, tugwick, tugwick-challenge)", game);
    return Autoplay::BAD_INPUT;
  }
  a.game = *g;
  a.contentDir = o.contentDir;
  a.dataDir = o.dataDir;
  a.seed = o.seed ? o.seed : 1;
#if POCKETDUO_DESKTOP
  if (!o.headless) a.makeBackend = [o]() -> std::unique_ptr<engine::Backend> { return MakeDesktopBackend(o); };
#endif
  return Autoplay::Run(a);
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();
  CLI::App app{"Pocket Duo: two casual 3D puzzle games"};
  Options o;
  app.add_flag("--headless", o.headless, "run the engine without a window (no drawing, no sound)");
  app.add_option("--scene", o.scene, "the scene to open")->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "the writable data folder (default: ~/.local/share/pocketduo)");
  app.add_option("--content", o.contentDir,
                 "run on another content folder (default: $POCKETDUO_CONTENT_DIR, else the installed content)");
  app.add_option("--seed", o.seed, "seed of the random generator (0: from the clock)");
  app.add_option("--seconds", o.seconds, "headless: stop after this many seconds of game time");
  app.add_option("--screenshot", o.screenshot, "save a PNG of the window to FILE after --after seconds, then quit");
  app.add_option("--after", o.after, "seconds before --screenshot is taken")->capture_default_str();
  app.add_option("--host", o.host,
                 "none: the desktop (every reward at once); simulated: as on a phone, ads shown by a simulated host")
      ->check(CLI::IsMember({"none", "simulated"}))
      ->capture_default_str();
  app.add_option(
      "--debug-commands", o.debugCommands,
      "desktop: run the debug panel action named by each line appended to FILE (\"OPTIONS ACTION [NUMBER]\")");
  // ---- automatic players ----
  std::string autoplay;
  Autoplay::Options a;
  app.add_option("--autoplay", autoplay, "play a game's levels by itself: goodssort, tugwick or tugwick-challenge");
  CLI::Option* autoplayOnly[] = {
      app.add_option("--from", a.from, "autoplay: the first level, counted from 1")->capture_default_str(),
      app.add_option("--levels", a.levels, "autoplay: how many levels")->capture_default_str(),
      app.add_option("--report", a.report,
                     "autoplay: write one JSON record per level (Goods Sort: per attempt) to FILE"),
      app.add_flag(
          "--stop-at-clear", a.stopAtClear,
          "autoplay tugwick, in the window: leave the first clear screen, and the game after it, to the person at it"),
  };
  std::string tour;
  app.add_option("--tugwick-tour", tour,
                 "desktop: play to every Tugwick screen and save a screenshot of each into DIR");
  // ---- settings (each overrides the same key of settings.json in the data folder) ----
  std::map<std::string, std::string> overrides;
  for (auto [flag, key, what] :
       {std::tuple{"--switches-host", "switchesHost", "the file server of the remote switches (https://host:port)"},
        std::tuple{"--switches-folder", "switchesFolder", "the folder of RemoteConfig.json on that server"},
        std::tuple{"--region-host", "regionHost", "the region service (https://host:port)"},
        std::tuple{"--app-code", "appCode", "the app's short code sent to the region service"},
        std::tuple{"--notice", "rightsNotice", "the rights-holder notice of the loading screens"},
        std::tuple{"--ca-file", "caFile", "trust only the certificates in this PEM file for downloads"}})
    app.add_option_function<std::string>(
        flag, [&overrides, key = std::string(key)](const std::string& v) { overrides[key] = v; }, what);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; a bad command line ends with 2, like a bad autoplay option.
    int code = app.exit(e);
    return code == 0 ? 0 : Autoplay::BAD_INPUT;
  }
  if (o.contentDir.empty())
    if (const char* env = std::getenv("POCKETDUO_CONTENT_DIR"); env && *env) o.contentDir = env;
  if (std::error_code ec; !o.contentDir.empty() && !std::filesystem::is_directory(o.contentDir, ec)) {
    engine::Log::Error("content folder {} is not a folder", o.contentDir);
    return Autoplay::BAD_INPUT;
  }
#if POCKETDUO_DESKTOP
  if (!tour.empty()) {
    RegisterAllTypes();
    return RunTugwickTour(tour, [o]() -> std::unique_ptr<engine::Backend> { return MakeDesktopBackend(o); });
  }
#endif
  if (!autoplay.empty()) return RunAutoplay(o, autoplay, a);
  for (CLI::Option* opt : autoplayOnly)
    if (opt->count()) {
      engine::Log::Error("{} goes with --autoplay goodssort|tugwick|tugwick-challenge", opt->get_name());
      return Autoplay::BAD_INPUT;
    }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  o.settings = AppSettings::FromFile(o.dataDir + "/settings.json");
  ApplyOverrides(o.settings, overrides);
  RegisterStartTypes();
#if POCKETDUO_DESKTOP
  if (!o.headless) return RunDesktop(o, processStart);
#endif
  RegisterGameTypes();
  return RunHeadless(o);
}
