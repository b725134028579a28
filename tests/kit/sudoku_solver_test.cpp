#include "kit/sudoku_solver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GameExtension::SuDoKu;
using GameExtension::SuDoKuSolver;

SuDoKuSolver::Grid Parse(const char* digits) {
  SuDoKuSolver::Grid grid{};
  for (int i = 0; i < 81; ++i) grid[i] = digits[i] - '0';
  return grid;
}

const SuDoKuSolver::Grid SOLVED =
    Parse("537684291196572384284319567315428679469735128872196453721863945943257816658941732");

// A stronghold cell that beats its upper and left neighbours but not the one below (cell 29: 5
// under 4, right of 1, above 9) or to its right (cell 34: 7 left of 9). The rule binds the cell to
// a neighbour that is filled after it as well, whether that neighbour is a clue or not.
TEST(SuDoKuSolver, AStrongholdCellMustBeatTheNeighboursBelowAndRightToo) {
  for (int cell : {29, 34}) {
    SCOPED_TRACE(cell);
    std::vector<int> stronghold{cell};
    SuDoKuSolver solver(SuDoKu::Mode::Stronghold, stronghold);
    SuDoKuSolver::Grid puzzle = SOLVED;
    EXPECT_EQ(solver.CountSolutions(puzzle), 0) << "the full grid breaks the rule";
    puzzle[cell] = 0;
    EXPECT_EQ(solver.CountSolutions(puzzle), 0);
    EXPECT_EQ(SuDoKuSolver(SuDoKu::Mode::Classical).CountSolutions(puzzle), 1);
  }
}

// Cells 0, 6, 18 and 24 hold 5 2 / 2 5 in two rows of one band and two boxes: emptied, the pairs
// can swap, so the puzzle has exactly two solutions.
TEST(SuDoKuSolver, CountsUpToTheLimitAndTellsWhetherACellCouldHoldAnotherDigit) {
  SuDoKuSolver solver(SuDoKu::Mode::Classical);
  SuDoKuSolver::Grid swappable = SOLVED;
  for (int cell : {0, 6, 18, 24}) swappable[cell] = 0;
  EXPECT_EQ(solver.CountSolutions(swappable, 5), 2);
  EXPECT_EQ(solver.CountSolutions(swappable, 1), 1);
  EXPECT_TRUE(solver.HasSolutionWithout(swappable, 0, 5));
  EXPECT_NE(solver.solution(), SOLVED);
  EXPECT_EQ(solver.solution()[0], 2);

  SuDoKuSolver::Grid oneHole = SOLVED;
  oneHole[0] = 0;
  EXPECT_FALSE(solver.HasSolutionWithout(oneHole, 0, 5));
  EXPECT_EQ(solver.CountSolutions(oneHole), 1);
  EXPECT_EQ(solver.solution(), SOLVED);
  EXPECT_EQ(solver.CountSolutions(SuDoKuSolver::Grid{}, 3), 3) << "an empty grid has many";
}

}  // namespace
