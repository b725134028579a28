// 9×9 sudoku generator in four rule variants. A complete solution is filled by randomised
// backtracking (at most MAX_STEP steps), then digits are dug out one at a time, in random order,
// while the puzzle keeps exactly one solution, down to a clue count drawn for the difficulty;
// digging gives up after MAX_ERROR removals that would have broken uniqueness.
//
// All state is static and lives for one Create… call. It is thread-local (as is the kit's random
// generator, see kit_random.h), so two threads can generate at the same time; calls on one thread
// simply follow each other. Cells are numbered 0–80 row by row: row = index / 9, col = index % 9.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "kit/map.h"

namespace GameExtension {

class SuDoKu {
 public:
  // Only Classical, Stronghold, Diagonal and Pyramid have rules; the others play as Classical.
  enum class Mode {
    Classical = 0,
    Killer = 1,
    Sawtooth = 2,
    Stronghold = 3,
    Sequence = 4,
    Diagonal = 5,
    Pyramid = 6,
    Geometry = 7
  };
  enum class Difficult { Primary = 0, Skilled = 1, Expert = 2, Master = 3 };

  static constexpr int MAX_ERROR = 5;
  static constexpr int MAX_STEP = 10000;

  // [0] the complete solution, [1] the puzzle with 0 in its empty cells.
  using Result = std::optional<std::array<Map<int>, 2>>;

  // Extra regions of Pyramid mode, each holding the nine digits once.
  static const std::array<std::array<int, 9>, 4> pyramids;
  // Stronghold mode: each stronghold cell is larger than its orthogonal neighbours outside the set.
  static const std::array<std::vector<int>, 7> strongholdStyles;

  // Each of these clears all static state before it returns; the result is empty (and isSuccess
  // false) when the solution ran out of backtracking steps.
  static Result CreateClassical(Difficult difficult);  // in this thread's `mode`, Classical if unset
  static Result CreateDiagonal(Difficult difficult, bool& isSuccess);
  static Result CreatePyramid(Difficult difficult, bool& isSuccess);
  // strongholdStyle: the chosen stronghold cells, which the caller needs to draw the puzzle.
  static Result CreateStronghold(Difficult difficult, std::vector<int>& strongholdStyle, bool& isSuccess);

  // This thread's state of the call in progress.
  static thread_local std::optional<Mode> mode;
  static thread_local std::optional<Difficult> difficult;

  // One generation in `mode` without clearing the state afterwards.
  static Result Create(Difficult difficult);
  // The clue count to dig down to, drawn for `difficult`; 0 when none is set.
  static int GetHintCount();
  static void DisposeMemory();
};

struct SuDoKuPuzzle {
  Map<int> solution;
  Map<int> puzzle;                   // 0 in empty cells
  std::vector<int> strongholdStyle;  // Stronghold mode only
};
// Calls the mode's Create… until a solution is built (Killer, Sawtooth, Sequence and Geometry
// through CreateClassical); `failedCalls`, when given, grows by the calls that gave nothing.
SuDoKuPuzzle CreateSuDoKu(SuDoKu::Mode mode, SuDoKu::Difficult difficult, int* failedCalls = nullptr);

}  // namespace GameExtension
