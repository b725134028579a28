// Pocket Duo: the desktop game and its headless form. Registers every component type, opens the
// data folder and runs the start scene (or the one named on the command line).
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/world.h"
#include "goodssort/goodssort.h"

namespace {

struct Options {
  bool headless = false;
  std::string scene = "Start";
  std::string dataDir;
  uint32_t seed = 0;
  double seconds = 0;  // headless: stop after this much game time (0: until the game quits)
};

// The XDG data folder of the app, made if missing.
std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local/share";
  else base = fs::temp_directory_path();
  fs::path dir = base / "pocketduo";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) engine::Log::Error("data folder {} could not be made: {}", dir.string(), ec.message());
  return dir.string();
}

void RegisterAllTypes() { GoodsSort::RegisterGoodsSortTypes(); }

int RunHeadless(const Options& o) {
  engine::WorldOptions w;
  w.backend = std::make_unique<engine::HeadlessBackend>();
  w.dataDir = o.dataDir;
  w.seed = o.seed;
  engine::World world(std::move(w));
  world.LoadScene(o.scene);
  // Headless play runs frames as fast as they come, with game time at the target frame rate.
  while (!world.quitRequested && (o.seconds <= 0 || world.time().time < o.seconds)) world.Frame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Pocket Duo: two casual 3D puzzle games"};
  Options o;
  app.add_flag("--headless", o.headless, "run the engine without a window (no drawing, no sound)");
  app.add_option("--scene", o.scene, "the scene to open")->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "the writable data folder (default: ~/.local/share/pocketduo)");
  app.add_option("--seed", o.seed, "seed of the random generator (0: from the clock)");
  app.add_option("--seconds", o.seconds, "headless: stop after this many seconds of game time");
  // ---- Goods Sort automatic player ----
  std::string autoplay;
  GoodsSort::AutoplayOptions gs;
  app.add_option("--autoplay", autoplay, "play levels automatically: goodssort");
  app.add_option("--from", gs.from, "autoplay: first level")->capture_default_str();
  app.add_option("--levels", gs.levels, "autoplay: number of levels")->capture_default_str();
  app.add_option("--report", gs.report, "autoplay: JSON report file");
  // ---- end Goods Sort ----
  CLI11_PARSE(app, argc, argv);
  if (autoplay == "goodssort") {
    // An own data folder only when one is named: the player's progress is never touched.
    gs.dataDir = o.dataDir;
    gs.seed = o.seed ? o.seed : 1;
    RegisterAllTypes();
    return GoodsSort::RunAutoplay(gs);
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  RegisterAllTypes();
  return RunHeadless(o);
}
