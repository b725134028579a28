// The soak: plays Goods Sort's levels (10,000 by default) and then every Tugwick level five times
// in one process with the automatic players, and fails when the resident memory at the end of a
// game's run exceeds that at 10 % of it by more than the allowance (5 MB): nothing may grow with
// the number of levels played. Prints the memory at 10 %, 50 % and 100 % of each run.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/autoplay/runner.h"

namespace {

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident memory when 10 %, 50 % and 100 % of a run's levels have been played.
struct Samples {
  int total = 0;
  double at10 = 0, at50 = 0, at100 = 0;
  void Take(int played) {
    if (at10 == 0 && played * 10 >= total) at10 = ResidentMB();
    if (at50 == 0 && played * 2 >= total) at50 = ResidentMB();
    if (played == total) at100 = ResidentMB();
  }
};

// False when a run could not be played at all (bad content, a level that did not open).
bool Play(Autoplay::Game game, int from, int levels, Samples& samples, int& playedBefore) {
  Autoplay::Options o;
  o.game = game;
  o.from = from;
  o.levels = levels;
  o.onLevelPlayed = [&samples, playedBefore](int played) { samples.Take(playedBefore + played); };
  int code = Autoplay::Run(o);
  playedBefore += levels;
  return code != Autoplay::BAD_INPUT;
}

bool Report(const char* name, const Samples& s, double allowanceMB) {
  double growth = s.at100 - s.at10;
  bool ok = growth <= allowanceMB;
  std::printf(
      "soak %s: %d levels; resident memory %.1f MB at 10 %%, %.1f MB at 50 %%, %.1f MB at 100 %% (%+.1f MB, "
      "allowed %.1f): %s\n",
      name, s.total, s.at10, s.at50, s.at100, growth, allowanceMB, ok ? "passed" : "FAILED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays both games' levels in one process and checks that memory stays flat"};
  int goodsSortLevels = 10000, tugwickLevels = 120, tugwickRounds = 5;
  double allowanceMB = 5;
  app.add_option("--goods-sort-levels", goodsSortLevels, "Goods Sort levels played, from level 1")
      ->capture_default_str();
  app.add_option("--tugwick-levels", tugwickLevels, "Tugwick levels in a round (all of them)")->capture_default_str();
  app.add_option("--tugwick-rounds", tugwickRounds, "rounds of the Tugwick levels")->capture_default_str();
  app.add_option("--allowance-mb", allowanceMB, "growth allowed from 10 % to the end")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  if (goodsSortLevels < 10 || tugwickLevels < 1 || tugwickRounds < 1) {
    std::fprintf(stderr, "soak: at least 10 Goods Sort levels, one Tugwick level and one round\n");
    return 2;
  }

  Samples goodsSort{.total = goodsSortLevels};
  int played = 0;
  bool ran = Play(Autoplay::Game::GoodsSort, 1, goodsSortLevels, goodsSort, played);
  Samples tugwick{.total = tugwickLevels * tugwickRounds};
  played = 0;
  for (int round = 0; round < tugwickRounds && ran; ++round)
    ran = Play(Autoplay::Game::Tugwick, 1, tugwickLevels, tugwick, played);
  if (!ran) {
    std::fprintf(stderr, "soak: a run could not be played (see the log above)\n");
    return 2;
  }
  bool ok = Report("goodssort", goodsSort, allowanceMB);
  ok = Report("tugwick", tugwick, allowanceMB) && ok;
  return ok ? 0 : 1;
}
