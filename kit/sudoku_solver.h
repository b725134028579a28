// An exact solver for the generator's sudoku variants: bitmask candidates per row, column, box
// and variant region, the cell with the fewest candidates first, and a stop as soon as the wanted
// number of solutions is found. Stronghold cells must be larger than every orthogonal neighbour
// outside the set, whichever of the two is filled first.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kit/sudoku.h"

namespace GameExtension {

class SuDoKuSolver {
 public:
  using Grid = std::array<int, 81>;  // 0 for an empty cell

  explicit SuDoKuSolver(SuDoKu::Mode mode, std::span<const int> strongholdStyle = {});

  // Solutions of the puzzle, counting up to `limit`.
  int CountSolutions(const Grid& puzzle, int limit = 2);
  // Whether the puzzle has a solution in which the empty cell `index` holds a digit other than
  // `digit`: the uniqueness test of digging, asked right after `digit` was taken out.
  bool HasSolutionWithout(const Grid& puzzle, int index, int digit);
  // The first solution found by the last search that found one.
  const Grid& solution() const { return solution_; }

 private:
  static constexpr int NO_REGION = 31;  // a region that never holds a digit

  int Solve(const Grid& puzzle, int index, uint16_t excluded, int limit);
  void Place(int cell, int digit);
  void Clear(int cell);
  uint16_t Candidates(int cell) const;
  bool Search(int depth);

  std::array<std::array<uint8_t, 5>, 81> regionsOfCell_{};  // row, column, box, two variant regions
  std::array<bool, 81> isStronghold_{};
  bool hasStrongholds_ = false;

  // Search state.
  Grid grid_{};
  Grid solution_{};
  std::array<uint16_t, 32> used_{};  // digit bits (1 << d) placed in each region
  std::array<uint16_t, 81> allowed_{};
  std::array<uint8_t, 81> empty_{};  // empty_[depth..emptyCount_) are still open
  int emptyCount_ = 0;
  int found_ = 0;
  int limit_ = 0;
};

}  // namespace GameExtension
