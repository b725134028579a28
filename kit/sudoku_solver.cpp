/*
 * Finds completions of a 9×9 grid by depth-first search with backtracking. The constructor fixes
 * which regions each cell belongs to; Solve then resets the search state, enters the clues under
 * the same rules as the search, and hands the open cells to Search. The search works on member
 * arrays, so a solver can run one search at a time.
 */
#include "kit/sudoku_solver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

namespace GameExtension {

namespace {

constexpr uint16_t ALL_DIGITS = 0x3FE;  // bits 1–9
constexpr uint16_t Bit(int digit) { return static_cast<uint16_t>(1u << digit); }
// Digits greater than `digit`: 7 leaves 8 and 9, and 9 leaves an empty mask.
constexpr uint16_t Above(int digit) { return ALL_DIGITS & ~static_cast<uint16_t>(Bit(digit + 1) - 1); }
constexpr uint16_t Below(int digit) { return ALL_DIGITS & static_cast<uint16_t>(Bit(digit) - 1); }

// Regions 0–8 rows, 9–17 columns, 18–26 boxes, from 27 on the variant's own.
constexpr int FIRST_VARIANT_REGION = 27;

}  // namespace

SuDoKuSolver::SuDoKuSolver(SuDoKu::Mode mode, std::span<const int> strongholdStyle) {
  for (int cell = 0; cell < 81; ++cell) {
    int row = cell / 9, col = cell % 9;
    regionsOfCell_[cell] = {static_cast<uint8_t>(row), static_cast<uint8_t>(9 + col),
                            static_cast<uint8_t>(18 + col / 3 + row / 3 * 3), NO_REGION, NO_REGION};
    if (mode == SuDoKu::Mode::Diagonal) {
      // The centre cell (row 4, col 4) lies on both diagonals, so each diagonal needs its own
      // slot.
      if (row == col) regionsOfCell_[cell][3] = FIRST_VARIANT_REGION;
      if (row + col == 8) regionsOfCell_[cell][4] = FIRST_VARIANT_REGION + 1;
    }
  }
  if (mode == SuDoKu::Mode::Pyramid) {
    for (int p = 0; p < 4; ++p)
      for (int cell : SuDoKu::pyramids[p]) regionsOfCell_[cell][3] = static_cast<uint8_t>(FIRST_VARIANT_REGION + p);
  }
  if (mode == SuDoKu::Mode::Stronghold) {
    hasStrongholds_ = true;
    for (int cell : strongholdStyle) isStronghold_[cell] = true;
  }
}

void SuDoKuSolver::Place(int cell, int digit) {
  grid_[cell] = digit;
  for (uint8_t region : regionsOfCell_[cell]) used_[region] |= Bit(digit);
  used_[NO_REGION] = 0;  // every cell lists five regions; the unused slots must stay empty
}

// The bits go first, because the digit to remove is read from the grid.
void SuDoKuSolver::Clear(int cell) {
  for (uint8_t region : regionsOfCell_[cell]) used_[region] &= ~Bit(grid_[cell]);
  grid_[cell] = 0;
}

// An empty neighbour sets no limit; the pair is compared when its second cell is filled. A
// stronghold cell beside an outside 7 can take only 8 or 9, the outside cell beside a stronghold 7
// only 1 to 6.
uint16_t SuDoKuSolver::Candidates(int cell) const {
  const auto& r = regionsOfCell_[cell];
  uint16_t mask = allowed_[cell] & ~(used_[r[0]] | used_[r[1]] | used_[r[2]] | used_[r[3]] | used_[r[4]]);
  if (!hasStrongholds_) return mask;
  int row = cell / 9, col = cell % 9;
  auto against = [&](int neighbour) {
    int value = grid_[neighbour];
    if (value == 0 || isStronghold_[neighbour] == isStronghold_[cell]) return;
    mask &= isStronghold_[cell] ? Above(value) : Below(value);
  };
  if (row > 0) against(cell - 9);
  if (row < 8) against(cell + 9);
  if (col > 0) against(cell - 1);
  if (col < 8) against(cell + 1);
  return mask;
}

// True once `limit_` solutions are found; the state is then left as it stands.
bool SuDoKuSolver::Search(int depth) {
  if (depth == emptyCount_) {
    if (found_++ == 0) solution_ = grid_;
    return found_ >= limit_;
  }
  int best = depth;
  uint16_t bestMask = 0;
  int bestCount = 10;
  for (int i = depth; i < emptyCount_; ++i) {
    uint16_t mask = Candidates(empty_[i]);
    int count = std::popcount(mask);
    // An open cell without candidates makes this branch hopeless, whatever the other cells hold.
    if (count == 0) return false;
    if (count < bestCount) {
      best = i;
      bestMask = mask;
      bestCount = count;
      if (count == 1) break;
    }
  }
  // Needs no undoing: deeper calls reorder only the positions after `depth`, so the set of open
  // cells stays right for each level.
  std::swap(empty_[depth], empty_[best]);
  int cell = empty_[depth];
  // Takes the lowest set bit each round: 0x12 gives digit 1, then 4.
  for (uint16_t mask = bestMask; mask; mask &= mask - 1) {
    Place(cell, std::countr_zero(mask));
    if (Search(depth + 1)) return true;
    Clear(cell);
  }
  return false;
}

int SuDoKuSolver::Solve(const Grid& puzzle, int index, uint16_t excluded, int limit) {
  grid_.fill(0);
  used_.fill(0);
  allowed_.fill(ALL_DIGITS);
  emptyCount_ = 0;
  for (int cell = 0; cell < 81; ++cell) {
    int digit = puzzle[cell];
    if (digit == 0) {
      empty_[emptyCount_++] = static_cast<uint8_t>(cell);
    } else {
      // The range is tested first, since shifting by a negative digit would be undefined.
      if (digit < 0 || digit > 9 || !(Candidates(cell) & Bit(digit))) return 0;  // the clues break a rule
      Place(cell, digit);
    }
  }
  if (index >= 0) allowed_[index] &= ~excluded;
  found_ = 0;
  limit_ = limit;
  Search(0);
  return found_;
}

int SuDoKuSolver::CountSolutions(const Grid& puzzle, int limit) { return Solve(puzzle, -1, 0, limit); }

// If the puzzle was unique before the digit was taken out, any second solution must differ in this
// very cell, so one hit settles the question.
bool SuDoKuSolver::HasSolutionWithout(const Grid& puzzle, int index, int digit) {
  assert(puzzle[index] == 0 && "the cell under test must be empty");
  return Solve(puzzle, index, Bit(digit), 1) > 0;
}

}  // namespace GameExtension
