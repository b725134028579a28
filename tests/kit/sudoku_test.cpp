/*
 * Generates puzzles with seeded random draws and checks them against the independent rules and
 * solution counter of sudoku_rules. CreateIn sends a mode to its own create function,
 * CreateUntilBuilt repeats that until a solution exists, and ExpectUniquePuzzleOf judges the
 * resulting pair of grids. Mode and difficulty are state held by SuDoKu itself, so some tests set
 * them directly or check that a create call clears them. Seeding has to come before generating
 * wherever a result must be repeatable. The last tests cover the random removal of list items.
 */
#include "kit/sudoku.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <tuple>

#include "engine/core/log.h"
#include "kit/kit_random.h"
#include "tests/kit/sudoku_rules.h"

namespace {

using GameExtension::Map;
using GameExtension::SuDoKu;
using Mode = SuDoKu::Mode;
using Difficult = SuDoKu::Difficult;
using sudoku_rules::Grid;
using sudoku_rules::Rules;

// The size checks do not stop the test, so the copy is bounded by the items present; a short map
// leaves zeros at the end of the grid.
Grid ToGrid(const Map<int>& map) {
  Grid grid{};
  EXPECT_EQ(map.Row, 9);
  EXPECT_EQ(map.Col, 9);
  std::copy_n(map.items.begin(), std::min<size_t>(81, map.items.size()), grid.begin());
  return grid;
}

// An empty result means that no solution was built. The style is filled in by the stronghold call
// alone, even when that call gives no result.
struct Generated {
  SuDoKu::Result result;
  bool isSuccess = false;
  std::vector<int> strongholdStyle;
};

Generated CreateIn(Mode mode, Difficult difficult) {
  Generated g;
  switch (mode) {
    case Mode::Diagonal:
      g.result = SuDoKu::CreateDiagonal(difficult, g.isSuccess);
      break;
    case Mode::Pyramid:
      g.result = SuDoKu::CreatePyramid(difficult, g.isSuccess);
      break;
    case Mode::Stronghold:
      g.result = SuDoKu::CreateStronghold(difficult, g.strongholdStyle, g.isSuccess);
      break;
    default:
      g.result = SuDoKu::CreateClassical(difficult);
      // CreateClassical reports no success flag, so it is derived from the result to let callers
      // treat the modes alike.
      g.isSuccess = g.result.has_value();
      break;
  }
  return g;
}

// Stronghold solutions often run out of backtracking steps; the caller then asks again.
Generated CreateUntilBuilt(Mode mode, Difficult difficult) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    Generated g = CreateIn(mode, difficult);
    if (g.result) return g;
  }
  ADD_FAILURE() << "no solution built in 500 attempts";
  // The empty result makes the caller's own assertion end the test, as ADD_FAILURE only records
  // the failure.
  return {};
}

// The clue count the generator drew, read from its log line.
int DrawnClueCount(const engine::LogCapture& log) {
  const std::string prefix = "SuDoKu: digging down to ";
  // The first matching line counts, so a capture must not span several rounds. The number is read
  // from just after the prefix.
  for (const auto& line : log.lines())
    if (line.text.starts_with(prefix)) return std::stoi(line.text.substr(prefix.size()));
  ADD_FAILURE() << "no clue count logged";
  return -1;
}

// A half-open range: {25, 29} allows 25, 26, 27 and 28 clues.
struct ClueRange {
  int min, maxExclusive;
};
ClueRange RangeOf(Difficult difficult) {
  switch (difficult) {
    case Difficult::Primary:
      return {30, 44};
    case Difficult::Skilled:
      return {30, 39};
    case Difficult::Expert:
      return {25, 29};
    case Difficult::Master:
      return {17, 24};
  }
  return {0, 0};
}

// The puzzle is dug from the solution, keeps at least the drawn clues and has exactly one
// solution under the mode's rules: the returned one.
void ExpectUniquePuzzleOf(const Grid& solution, const Grid& puzzle, const Rules& rules) {
  EXPECT_TRUE(rules.IsSolved(solution));
  for (int cell = 0; cell < 81; ++cell) {
    if (puzzle[cell] != 0) {
      // ASSERT leaves this function at the first wrong clue, before the costlier count of
      // solutions.
      ASSERT_EQ(puzzle[cell], solution[cell]) << "cell " << cell;
    }
  }
  Grid found{};
  // A limit of 2 is enough to tell one solution from several without counting them all.
  EXPECT_EQ(rules.CountSolutions(puzzle, 2, &found), 1);
  EXPECT_EQ(found, solution);
}

class SuDoKuModes : public testing::TestWithParam<std::tuple<Mode, Difficult>> {};

// The enum values index these arrays, so the names must stay in the order of the enums, and a mode
// without a name here cannot be a parameter.
std::string CaseName(const testing::TestParamInfo<SuDoKuModes::ParamType>& info) {
  const char* modes[] = {"Classical", "Killer", "Sawtooth", "Stronghold", "Sequence", "Diagonal", "Pyramid"};
  const char* difficulties[] = {"Primary", "Skilled", "Expert", "Master"};
  return std::string(modes[static_cast<int>(std::get<0>(info.param))]) +
         difficulties[static_cast<int>(std::get<1>(info.param))];
}

TEST_P(SuDoKuModes, GiveAPuzzleWithExactlyOneSolutionWhichIsTheReturnedOne) {
  auto [mode, difficult] = GetParam();
  // Each combination gets a seed of its own, as the difficulty values stay below 10: mode value 5
  // with difficulty value 2 gives 1052.
  GameExtension::KitRandom::InitState(1000 + static_cast<int>(mode) * 10 + static_cast<int>(difficult));
  for (int round = 0; round < 3; ++round) {
    // A new capture for each round keeps the clue count of an earlier round out of this one.
    engine::LogCapture log;
    Generated g = CreateUntilBuilt(mode, difficult);
    ASSERT_TRUE(g.result);
    EXPECT_TRUE(g.isSuccess);
    Grid solution = ToGrid((*g.result)[0]), puzzle = ToGrid((*g.result)[1]);

    int drawn = DrawnClueCount(log);
    ClueRange range = RangeOf(difficult);
    EXPECT_GE(drawn, range.min);
    EXPECT_LT(drawn, range.maxExclusive);
    // More clues than drawn are accepted, fewer are not.
    EXPECT_GE(std::ranges::count_if(puzzle, [](int v) { return v != 0; }), drawn);

    if (mode == Mode::Stronghold) {
      EXPECT_NE(std::ranges::find(sudoku_rules::STRONGHOLD_STYLES, g.strongholdStyle),
                sudoku_rules::STRONGHOLD_STYLES.end());
    } else {
      EXPECT_TRUE(g.strongholdStyle.empty());
    }
    ExpectUniquePuzzleOf(solution, puzzle, Rules(mode, g.strongholdStyle));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryModeAndDifficulty, SuDoKuModes,
    testing::Combine(testing::Values(Mode::Classical, Mode::Diagonal, Mode::Pyramid, Mode::Stronghold),
                     testing::Values(Difficult::Primary, Difficult::Skilled, Difficult::Expert, Difficult::Master)),
    CaseName);

TEST(SuDoKu, ModesWithoutRulesOfTheirOwnGiveClassicalPuzzles) {
  GameExtension::KitRandom::InitState(7);
  for (Mode mode : {Mode::Killer, Mode::Sawtooth, Mode::Sequence, Mode::Geometry}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The mode is set by hand because CreateClassical takes only a difficulty; the puzzle must
    // still satisfy the classical rules.
    SuDoKu::mode = mode;
    SuDoKu::Result result = SuDoKu::CreateClassical(Difficult::Expert);
    ASSERT_TRUE(result);
    ExpectUniquePuzzleOf(ToGrid((*result)[0]), ToGrid((*result)[1]), Rules(Mode::Classical));
  }
}

TEST(SuDoKu, EveryCreateClearsTheModeAndDifficultyItRanWith) {
  bool isSuccess = false;
  SuDoKu::mode = Mode::Sawtooth;
  SuDoKu::CreateClassical(Difficult::Primary);
  // Both are empty again after the call, including the mode that was set before it.
  EXPECT_FALSE(SuDoKu::mode);
  EXPECT_FALSE(SuDoKu::difficult);
  SuDoKu::CreatePyramid(Difficult::Primary, isSuccess);
  EXPECT_FALSE(SuDoKu::mode);
  // A classical call after a pyramid one has no pyramid left in it.
  GameExtension::KitRandom::InitState(3);
  SuDoKu::Result result = SuDoKu::CreateClassical(Difficult::Master);
  ASSERT_TRUE(result);
  ExpectUniquePuzzleOf(ToGrid((*result)[0]), ToGrid((*result)[1]), Rules(Mode::Classical));
}

TEST(SuDoKu, AStrongholdSolutionOutOfStepsGivesNoPuzzleButNamesItsStyle) {
  GameExtension::KitRandom::InitState(5);
  for (int attempt = 0; attempt < 200; ++attempt) {
    Generated g = CreateIn(Mode::Stronghold, Difficult::Primary);
    // Only a failed attempt is of interest here. The first one is checked and ends the test; 200
    // successes in a row would fail it.
    if (g.result) continue;
    EXPECT_FALSE(g.isSuccess);
    EXPECT_NE(std::ranges::find(sudoku_rules::STRONGHOLD_STYLES, g.strongholdStyle),
              sudoku_rules::STRONGHOLD_STYLES.end());
    return;
  }
  FAIL() << "every stronghold solution was built";
}

TEST(SuDoKu, HintCountsAreDrawnFromTheDifficultysRange) {
  GameExtension::KitRandom::InitState(11);
  for (Difficult difficult : {Difficult::Primary, Difficult::Skilled, Difficult::Expert, Difficult::Master}) {
    SuDoKu::difficult = difficult;
    // Both start outside every range, so the first draw replaces them. The widest range, 30 to 43,
    // has 14 values, and 2000 draws are expected to reach both of its ends.
    int low = 100, high = -1;
    for (int i = 0; i < 2000; ++i) {
      int count = SuDoKu::GetHintCount();
      low = std::min(low, count);
      high = std::max(high, count);
    }
    EXPECT_EQ(low, RangeOf(difficult).min);
    EXPECT_EQ(high, RangeOf(difficult).maxExclusive - 1);
  }
  // With no difficulty set there is no range to draw from, and the count is 0.
  SuDoKu::difficult.reset();
  EXPECT_EQ(SuDoKu::GetHintCount(), 0);
}

// Returns two grids for each puzzle, the solution at 2 * i and the puzzle at 2 * i + 1, so index 1
// is the first puzzle.
std::vector<Map<int>> Series(uint32_t seed, Mode mode, int count) {
  GameExtension::KitRandom::InitState(seed);
  std::vector<Map<int>> grids;
  for (int i = 0; i < count; ++i) {
    GameExtension::SuDoKuPuzzle made = GameExtension::CreateSuDoKu(mode, Difficult::Expert);
    grids.push_back(made.solution);
    grids.push_back(made.puzzle);
  }
  return grids;
}

TEST(SuDoKu, TheSameSeedGivesTheSamePuzzles) {
  std::vector<Map<int>> first = Series(21, Mode::Diagonal, 2);
  EXPECT_EQ(Series(21, Mode::Diagonal, 2)[1].items, first[1].items);
  EXPECT_NE(Series(22, Mode::Diagonal, 2)[1].items, first[1].items);
}

// Each thread has its own generator state and random draws: generating on two threads at once
// gives what each seed gives alone.
TEST(SuDoKu, TwoThreadsGenerateAtTheSameTimeUndisturbed) {
  // The expected grids are made one series after the other, before any second thread exists.
  std::vector<Map<int>> pyramidAlone = Series(31, Mode::Pyramid, 4);
  std::vector<Map<int>> strongholdAlone = Series(32, Mode::Stronghold, 4);
  std::vector<Map<int>> pyramid, stronghold;
  std::thread a([&] { pyramid = Series(31, Mode::Pyramid, 4); });
  std::thread b([&] { stronghold = Series(32, Mode::Stronghold, 4); });
  // Both threads write to vectors of this function, which may be read only after the joins.
  a.join();
  b.join();
  ASSERT_EQ(pyramid.size(), pyramidAlone.size());
  ASSERT_EQ(stronghold.size(), strongholdAlone.size());
  for (size_t i = 0; i < pyramid.size(); ++i) EXPECT_EQ(pyramid[i].items, pyramidAlone[i].items) << i;
  for (size_t i = 0; i < stronghold.size(); ++i) EXPECT_EQ(stronghold[i].items, strongholdAlone[i].items) << i;
}

TEST(KitRandom, TakeRandomItemRemovesOneUniformlyChosenItemAndKeepsTheOrder) {
  GameExtension::KitRandom::InitState(9);
  std::array<int, 5> taken{};
  for (int i = 0; i < 5000; ++i) {
    std::vector<int> list{0, 1, 2, 3, 4};
    int item = GameExtension::KitRandom::TakeRandomItem(list);
    ++taken[item];
    std::vector<int> rest{0, 1, 2, 3, 4};
    // The list holds 0 to 4 in order, so the item taken is also its index.
    rest.erase(rest.begin() + item);
    ASSERT_EQ(list, rest);
  }
  // 5000 draws over five items give 1000 each on average, with a standard deviation of about 28,
  // so 150 is a wide margin.
  for (int count : taken) EXPECT_NEAR(count, 1000, 150);
}

TEST(KitRandom, TakingFromAnEmptyListRaisesAnError) {
  std::vector<int> empty;
  // Caught by hand because the message is checked too, not just the type.
  try {
    GameExtension::KitRandom::TakeRandomItem(empty);
    FAIL() << "no error raised";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "list's Count is 0");
  }
}

}  // namespace
