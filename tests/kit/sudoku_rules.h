// The sudoku variants' rules written out cell by cell, and a plain solution counter on top of
// them: a check of the generator that shares none of its code or tables.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "kit/sudoku.h"

namespace sudoku_rules {

using Grid = std::array<int, 81>;
using Mode = GameExtension::SuDoKu::Mode;

// Cells are numbered row * 9 + column, so 23 is row 2, column 5. Each list is one more region of
// nine cells that must hold nine different digits; the first narrows from cells 3 to 7 in row 0,
// through 13 to 15, down to 23.
inline const std::vector<std::vector<int>> PYRAMIDS = {
    {3, 4, 5, 6, 7, 13, 14, 15, 23},
    {9, 18, 19, 27, 28, 29, 36, 37, 45},
    {35, 43, 44, 51, 52, 53, 61, 62, 71},
    {57, 65, 66, 67, 73, 74, 75, 76, 77},
};

// Each list names the stronghold cells of one style. The tests look a returned style up by
// comparing whole vectors, so the order of the cells matters as well as their values.
inline const std::vector<std::vector<int>> STRONGHOLD_STYLES = {
    {0, 1, 7, 8, 9, 17, 20, 21, 23, 24, 29, 30, 32, 33, 47, 48, 50, 51, 56, 57, 59, 60, 63, 71, 72, 73, 79, 80},
    {1, 6, 8, 9, 11, 16, 19, 24, 26, 31, 39, 41, 49, 54, 56, 61, 64, 69, 71, 72, 74, 79},
    {4, 12, 14, 20, 24, 28, 34, 36, 44, 46, 52, 56, 60, 66, 68, 76},
    {13, 22, 31, 37, 38, 39, 40, 41, 42, 43, 49, 58, 67},
    {0, 1, 9, 13, 14, 15, 24, 33, 47, 56, 65, 66, 67, 71, 79, 80},
    {10, 11, 15, 16, 19, 22, 25, 30, 32, 38, 42, 48, 50, 55, 58, 61, 64, 65, 69, 70},
    {0, 8, 11, 13, 15, 19, 22, 25, 31, 37, 38, 39, 41, 42, 43, 49, 55, 58, 61, 65, 67, 69, 72, 80},
};

class Rules {
 public:
  // Turns every row, column, box and extra region of the mode into one list of peers per cell, so
  // that CanPlace needs no knowledge of the mode. The stronghold cells must lie in 0 to 80, since
  // they index the flags directly.
  explicit Rules(Mode mode, std::vector<int> stronghold = {}) : stronghold_(81, false) {
    std::vector<std::vector<int>> regions;
    for (int i = 0; i < 9; ++i) {
      std::vector<int> row, col, box;
      for (int j = 0; j < 9; ++j) {
        row.push_back(i * 9 + j);
        col.push_back(j * 9 + i);
        // Box i, place j: for i = 4 and j = 5 this is (3 + 1) * 9 + 3 + 2 = 41, which is row 4,
        // column 5.
        box.push_back((i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3);
      }
      regions.insert(regions.end(), {row, col, box});
    }
    if (mode == Mode::Diagonal) {
      std::vector<int> main, anti;
      for (int i = 0; i < 9; ++i) {
        main.push_back(i * 9 + i);
        anti.push_back(i * 9 + 8 - i);
      }
      regions.insert(regions.end(), {main, anti});
    }
    if (mode == Mode::Pyramid) regions.insert(regions.end(), PYRAMIDS.begin(), PYRAMIDS.end());
    for (int cell : stronghold) stronghold_[cell] = true;
    // Two cells can share several regions, such as a row and a box; the search keeps each peer
    // listed once.
    for (const auto& region : regions)
      for (int a : region)
        for (int b : region)
          if (a != b && std::ranges::find(peers_[a], b) == peers_[a].end()) peers_[a].push_back(b);
  }

  // Whether d may stand in `cell` next to the digits already in the grid.
  bool CanPlace(const Grid& grid, int cell, int d) const {
    for (int peer : peers_[cell])
      if (grid[peer] == d) return false;
    int row = cell / 9, col = cell % 9;
    const int neighbours[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
    for (auto [r, c] : neighbours) {
      if (r < 0 || r > 8 || c < 0 || c > 8) continue;
      int other = r * 9 + c, value = grid[other];
      // An empty neighbour sets no bound yet. The comparison works from either side of a pair, so
      // it is made when the later of the two is filled.
      if (value == 0 || stronghold_[other] == stronghold_[cell]) continue;
      // Equal digits never get this far, because orthogonal neighbours share a row or column and
      // are peers.
      if (stronghold_[cell] ? d < value : d > value) return false;
    }
    return true;
  }

  // A complete grid in which every digit obeys every rule.
  bool IsSolved(const Grid& grid) const {
    for (int cell = 0; cell < 81; ++cell) {
      Grid others = grid;
      others[cell] = 0;
      if (grid[cell] < 1 || grid[cell] > 9 || !CanPlace(others, cell, grid[cell])) return false;
    }
    return true;
  }

  // Solutions of the puzzle, counted up to `limit`; the first one found goes to `first`.
  int CountSolutions(Grid grid, int limit, Grid* first = nullptr) const {
    int found = 0;
    Count(grid, limit, found, first);
    return found;
  }

 private:
  // Backtracks on the empty cell with the fewest candidates, which keeps the search small. The
  // clues given are taken as consistent with each other and are not checked here.
  void Count(Grid& grid, int limit, int& found, Grid* first) const {
    int best = -1;
    std::vector<int> bestDigits;
    for (int cell = 0; cell < 81; ++cell) {
      if (grid[cell] != 0) continue;
      std::vector<int> digits;
      for (int d = 1; d <= 9; ++d)
        if (CanPlace(grid, cell, d)) digits.push_back(d);
      if (best < 0 || digits.size() < bestDigits.size()) {
        best = cell;
        bestDigits = digits;
        if (digits.empty()) return;
      }
    }
    if (best < 0) {
      if (found++ == 0 && first) *first = grid;
      return;
    }
    for (int d : bestDigits) {
      grid[best] = d;
      Count(grid, limit, found, first);
      // The cell is emptied before the limit is tested, so the shared grid is restored on both
      // ways out.
      grid[best] = 0;
      if (found >= limit) return;
    }
  }

  std::array<std::vector<int>, 81> peers_;
  std::vector<bool> stronghold_;
};

}  // namespace sudoku_rules
