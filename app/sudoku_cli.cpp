// pocketduo-sudoku: generated sudoku puzzles for outside tools. For every puzzle it prints two
// lines of 81 digits, row by row: the puzzle (0 for an empty cell), then its solution. In
// stronghold mode the chosen stronghold style (its number in SuDoKu::strongholdStyles) goes to
// standard error, one line per puzzle.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "kit/kit_random.h"
#include "kit/sudoku.h"

namespace {

using GameExtension::Map;
using GameExtension::SuDoKu;

// Holds for values 0 to 9 only, which give one character each; 81 cells then make 81 characters.
std::string Line(const Map<int>& grid) {
  std::string line;
  for (int value : grid.items) line += static_cast<char>('0' + value);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Prints generated sudoku puzzles: per puzzle a line with the puzzle (0 = empty), then its solution."};
  // The keys of both maps are also the accepted option values, so the at() lookups after parsing
  // cannot miss; a new default name must be a key too.
  const std::map<std::string, SuDoKu::Mode> modes{{"classical", SuDoKu::Mode::Classical},
                                                  {"diagonal", SuDoKu::Mode::Diagonal},
                                                  {"pyramid", SuDoKu::Mode::Pyramid},
                                                  {"stronghold", SuDoKu::Mode::Stronghold}};
  const std::map<std::string, SuDoKu::Difficult> difficulties{{"primary", SuDoKu::Difficult::Primary},
                                                              {"skilled", SuDoKu::Difficult::Skilled},
                                                              {"expert", SuDoKu::Difficult::Expert},
                                                              {"master", SuDoKu::Difficult::Master}};
  std::string modeName = "classical", difficultyName = "primary";
  int count = 1;
  // Drawn before parsing, so --seed simply replaces it. The drawn value is not printed.
  uint32_t seed = std::random_device{}();
  app.add_option("--mode", modeName, "Rule variant")->check(CLI::IsMember(modes));
  app.add_option("--difficulty", difficultyName, "Clue count range")->check(CLI::IsMember(difficulties));
  // Zero is accepted and prints no puzzles.
  app.add_option("--count", count, "Number of puzzles (default 1)")->check(CLI::Range(0, 1 << 30));
  app.add_option("--seed", seed, "Seed of the random draws (default: a random one)");
  CLI11_PARSE(app, argc, argv);
  SuDoKu::Mode mode = modes.at(modeName);
  SuDoKu::Difficult difficult = difficulties.at(difficultyName);

  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  // Seeded once, ahead of the loop: seeding inside it would start every puzzle from the same
  // random state.
  GameExtension::KitRandom::InitState(seed);
  // Declared outside the loop because each call gets the same counter, which is read only after
  // the last puzzle.
  int retries = 0;
  for (int i = 0; i < count; ++i) {
    GameExtension::SuDoKuPuzzle made = GameExtension::CreateSuDoKu(mode, difficult, &retries);
    fmt::print("{}\n{}\n", Line(made.puzzle), Line(made.solution));
    if (mode == SuDoKu::Mode::Stronghold) {
      const auto& styles = SuDoKu::strongholdStyles;
      // The style's number is its position in the list, counted from 0, while puzzles count from
      // 1: a first puzzle with the third style prints "puzzle 1: stronghold style 2". Equal
      // entries would share the lower number.
      auto style = std::find(styles.begin(), styles.end(), made.strongholdStyle) - styles.begin();
      fmt::print(stderr, "puzzle {}: stronghold style {}\n", i + 1, style);
    }
  }
  // Goes to standard error, like the style lines, so that standard output stays at exactly two
  // lines per puzzle for the tool reading it.
  if (retries > 0) fmt::print(stderr, "{} solution builds ran out of backtracking steps and were repeated\n", retries);
  return 0;
}
