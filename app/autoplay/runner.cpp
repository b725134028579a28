/*
 * Turns a set of options into one run. A table row gives the game's name, frame step and player;
 * Run checks the options, opens the report, builds the harness with that step, and has the player
 * open the first level before asking for each level in turn. Records flow back through one sink
 * that feeds both the report file and the tally, while the value PlayLevel returns decides the
 * count of levels played and won and whether the loop goes on.
 */
#include "app/autoplay/runner.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "app/autoplay/goods_sort_player.h"
#include "app/autoplay/player.h"
#include "app/autoplay/report_writer.h"
#include "app/autoplay/tugwick_player.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"

namespace Autoplay {

namespace {

struct GameEntry {
  Game game;
  const char* name;
  double frameStep;  // game seconds per headless frame: the player's pace
  std::unique_ptr<Player> (*make)(engine::Harness&, const Options&);
};

// Goods Sort moves wait for goods that settle in 0.2 to 0.5 s; Tugwick steps its physics at 0.02 s.
constexpr GameEntry kGames[] = {
    {Game::GoodsSort, "goodssort", 1.0 / 20.0,
     [](engine::Harness& h, const Options& o) -> std::unique_ptr<Player> {
       return std::make_unique<GoodsSortPlayer>(h, o);
     }},
    {Game::Tugwick, "tugwick", 0.02,
     [](engine::Harness& h, const Options& o) -> std::unique_ptr<Player> {
       return std::make_unique<TugwickPlayer>(h, o);
     }},
    {Game::TugwickChallenge, "tugwick-challenge", 0.02,
     [](engine::Harness& h, const Options& o) -> std::unique_ptr<Player> {
       return std::make_unique<TugwickPlayer>(h, o);
     }},
};

const GameEntry& EntryOf(Game game) {
  // A game without a row gets the first one, so the returned reference is valid for any value.
  for (const GameEntry& g : kGames)
    if (g.game == game) return g;
  return kGames[0];
}

// How the levels went: won, and won by their first record (a Goods Sort first attempt).
struct Tally {
  int played = 0, won = 0, wonFirst = 0;
  int lastLevel = 0;
  void Add(const Record& r) {
    // A level's later attempts carry the same number: level 3 lost and then won gives two records,
    // and the win is not counted as a first one. Starting from 0 works because levels count from
    // 1.
    bool first = r.level != lastLevel;
    lastLevel = r.level;
    if (first && r.won) ++wonFirst;
  }
};

}  // namespace

std::optional<Game> GameNamed(std::string_view name) {
  for (const GameEntry& g : kGames)
    if (name == g.name) return g.game;
  return std::nullopt;
}

const char* NameOf(Game game) { return EntryOf(game).name; }

int Run(const Options& o) {
  // The last test keeps from + levels within int for the loop below; from is known to be at least
  // 1 by then, so the subtraction cannot overflow.
  if (o.from < 1 || o.levels < 1 || o.levels > INT_MAX - o.from) {
    engine::Log::Error("autoplay: --from and --levels must be at least 1 (--from {} --levels {})", o.from, o.levels);
    return BAD_INPUT;
  }
  // Written as a negation so that a NaN time limit is refused too.
  if (o.maxAttempts < 1 || !(o.maxLevelSeconds > 0)) {
    engine::Log::Error("autoplay: at least one attempt and some time per level are needed");
    return BAD_INPUT;
  }
  if (!std::getenv("POCKETDUO_VERBOSE")) engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  ReportWriter report;
  // Opened before the harness is built, so an unwritable path ends the run before any level is
  // played.
  if (!o.report.empty() && !report.Open(o.report)) return BAD_INPUT;
  const GameEntry& game = EntryOf(o.game);
  engine::HarnessOptions ho;
  ho.contentDir = o.contentDir;
  ho.dataDir = o.dataDir;
  ho.seed = o.seed;
  ho.step = game.frameStep;
  ho.backend = o.makeBackend;
  engine::Harness h(ho);
  // As in the app: every ad request goes to the stub player, whose videos are watched at once.
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  std::unique_ptr<Player> player = game.make(h, o);
  // Wall-clock time, not game time; it includes opening the game.
  auto began = std::chrono::steady_clock::now();
  if (!player->Open(o.from, o.levels)) return BAD_INPUT;
  Tally tally;
  RecordSink write = [&](const Record& r) {
    report.Write(r);
    tally.Add(r);
  };
  enum class Stop { None, WindowClosed, LevelDidNotOpen } stop = Stop::None;
  for (int level = o.from; level < o.from + o.levels && stop == Stop::None; ++level) {
    switch (player->PlayLevel(level, write)) {
      case LevelEnd::Won:
        ++tally.won;
        [[fallthrough]];
      case LevelEnd::Lost:
        ++tally.played;
        break;
      case LevelEnd::BadContent:
        stop = Stop::LevelDidNotOpen;
        break;
      case LevelEnd::Stopped:
        stop = Stop::WindowClosed;
        break;
    }
    // Passes the count so far, lost levels included: from 5, finishing level 7 reports 3.
    if (o.onLevelPlayed && stop == Stop::None) o.onLevelPlayed(level - o.from + 1);
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("autoplay %s: %d of %d levels from %d won (%d at the first attempt) in %.1f s, %.1f levels/s%s\n",
              game.name, tally.won, o.levels, o.from, tally.wonFirst, secs, secs > 0 ? tally.played / secs : 0.0,
              stop == Stop::WindowClosed      ? "; stopped: the window was closed"
              : stop == Stop::LevelDidNotOpen ? "; stopped: a level did not open"
                                              : "");
  std::fflush(stdout);
  // The clear screen was left to the person at the window: the game stays theirs until they close it.
  if (o.stopAtClear && o.makeBackend && stop == Stop::None)
    while (!h.world().quitRequested) h.Frame();
  // A report that failed midway does not stop the levels, but it outranks their outcome here.
  if (stop == Stop::LevelDidNotOpen || !report.ok()) return BAD_INPUT;
  // A closed window leaves fewer wins than levels asked for, so it returns LEVEL_LOST.
  return tally.won == o.levels ? ALL_WON : LEVEL_LOST;
}

}  // namespace Autoplay
