// pocketduo-sudoku: generated sudoku puzzles for outside tools. For every puzzle it prints two
// lines of 81 digits, row by row: the puzzle (0 for an empty cell), then its solution. In
// stronghold mode the chosen stronghold style (its number in SuDoKu::strongholdStyles) goes to
// standard error, one line per puzzle.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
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

std::string Line(const Map<int>& grid) {
  std::string line;
  for (int value : grid.items) line += static_cast<char>('0' + value);
  return line;
}

// One puzzle; an attempt whose solution ran out of backtracking steps is counted and repeated.
SuDoKu::Result Generate(SuDoKu::Mode mode, SuDoKu::Difficult difficult, int& style, int& retries) {
  for (;; ++retries) {
    bool isSuccess = false;
    SuDoKu::Result result;
    std::vector<int> strongholdStyle;
    switch (mode) {
      case SuDoKu::Mode::Diagonal:
        result = SuDoKu::CreateDiagonal(difficult, isSuccess);
        break;
      case SuDoKu::Mode::Pyramid:
        result = SuDoKu::CreatePyramid(difficult, isSuccess);
        break;
      case SuDoKu::Mode::Stronghold:
        result = SuDoKu::CreateStronghold(difficult, strongholdStyle, isSuccess);
        break;
      default:
        result = SuDoKu::CreateClassical(difficult);
        break;
    }
    if (!result) continue;
    const auto& styles = SuDoKu::strongholdStyles;
    style = static_cast<int>(std::find(styles.begin(), styles.end(), strongholdStyle) - styles.begin());
    return result;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Prints generated sudoku puzzles: per puzzle a line with the puzzle (0 = empty), then its solution."};
  const std::map<std::string, SuDoKu::Mode> modes{{"classical", SuDoKu::Mode::Classical},
                                                  {"diagonal", SuDoKu::Mode::Diagonal},
                                                  {"pyramid", SuDoKu::Mode::Pyramid},
                                                  {"stronghold", SuDoKu::Mode::Stronghold}};
  const std::map<std::string, SuDoKu::Difficult> difficulties{{"primary", SuDoKu::Difficult::Primary},
                                                              {"skilled", SuDoKu::Difficult::Skilled},
                                                              {"expert", SuDoKu::Difficult::Expert},
                                                              {"master", SuDoKu::Difficult::Master}};
  SuDoKu::Mode mode = SuDoKu::Mode::Classical;
  SuDoKu::Difficult difficult = SuDoKu::Difficult::Primary;
  int count = 1;
  uint32_t seed = std::random_device{}();
  app.add_option("--mode", mode, "Rule variant")->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));
  app.add_option("--difficulty", difficult, "Clue count range")
      ->transform(CLI::CheckedTransformer(difficulties, CLI::ignore_case));
  app.add_option("--count", count, "Number of puzzles")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", seed, "Seed of the random draws (default: a random one)");
  CLI11_PARSE(app, argc, argv);

  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  GameExtension::KitRandom::InitState(seed);
  int retries = 0;
  for (int i = 0; i < count; ++i) {
    int style = -1;
    SuDoKu::Result result = Generate(mode, difficult, style, retries);
    fmt::print("{}\n{}\n", Line((*result)[1]), Line((*result)[0]));
    if (mode == SuDoKu::Mode::Stronghold) fmt::print(stderr, "puzzle {}: stronghold style {}\n", i + 1, style);
  }
  if (retries > 0) fmt::print(stderr, "{} solution builds ran out of backtracking steps and were repeated\n", retries);
  return 0;
}
