#include "kit/sudoku.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/core/log.h"
#include "kit/kit_random.h"
#include "kit/sudoku_solver.h"

namespace GameExtension {

const std::array<std::array<int, 9>, 4> SuDoKu::pyramids = {{
    {3, 4, 5, 6, 7, 13, 14, 15, 23},       // top edge
    {9, 18, 19, 27, 28, 29, 36, 37, 45},   // left edge
    {35, 43, 44, 51, 52, 53, 61, 62, 71},  // right edge
    {57, 65, 66, 67, 73, 74, 75, 76, 77},  // bottom edge
}};

const std::array<std::vector<int>, 7> SuDoKu::strongholdStyles = {{
    {0, 1, 7, 8, 9, 17, 20, 21, 23, 24, 29, 30, 32, 33, 47, 48, 50, 51, 56, 57, 59, 60, 63, 71, 72, 73, 79, 80},
    {1, 6, 8, 9, 11, 16, 19, 24, 26, 31, 39, 41, 49, 54, 56, 61, 64, 69, 71, 72, 74, 79},
    {4, 12, 14, 20, 24, 28, 34, 36, 44, 46, 52, 56, 60, 66, 68, 76},
    {13, 22, 31, 37, 38, 39, 40, 41, 42, 43, 49, 58, 67},
    {0, 1, 9, 13, 14, 15, 24, 33, 47, 56, 65, 66, 67, 71, 79, 80},
    {10, 11, 15, 16, 19, 22, 25, 30, 32, 38, 42, 48, 50, 55, 58, 61, 64, 65, 69, 70},
    {0, 8, 11, 13, 15, 19, 22, 25, 31, 37, 38, 39, 41, 42, 43, 49, 55, 58, 61, 65, 67, 69, 72, 80},
}};

thread_local std::optional<SuDoKu::Mode> SuDoKu::mode;
thread_local std::optional<SuDoKu::Difficult> SuDoKu::difficult;

namespace {

using Mode = SuDoKu::Mode;

// One cell in the backtracking list.
struct Node {
  int index = -1;
  int answer = 0;  // 0: none
  Node* next = nullptr;
  Node* last = nullptr;
  std::vector<int> selectableNum;  // digits still to try
  void SetNext(Node* node) {
    next = node;
    node->last = this;
  }
};

// The state of the call in progress, one per thread.
// constrains: 0–80 cell filled; 80 + row × 9 + d row uses d; 161 + col × 9 + d column;
// 242 + box × 9 + d box; Diagonal: 323 + d main diagonal, 332 + d anti-diagonal;
// Pyramid: 323 + p × 9 + d pyramid p.
thread_local std::vector<uint8_t> constrains;  // bools, a byte each: quicker than packed bits
thread_local Map<int> finalAnswer;
thread_local Map<int> answer;
thread_local std::vector<int> strongholdStyle;
thread_local bool isSuccess = false;
thread_local std::array<bool, 81> isStrongholdCell{};  // strongholdStyle as a lookup
thread_local std::optional<SuDoKuSolver> solver;

int RowOf(int index) { return index / 9; }
int ColOf(int index) { return index % 9; }
int BoxOf(int index) { return ColOf(index) / 3 + RowOf(index) / 3 * 3; }
bool OnMainDiagonal(int index) { return RowOf(index) == ColOf(index); }
bool OnAntiDiagonal(int index) { return RowOf(index) + ColOf(index) + 1 == 9; }

int RowEntry(int index, int d) { return 80 + RowOf(index) * 9 + d; }
int ColEntry(int index, int d) { return 161 + ColOf(index) * 9 + d; }
int BoxEntry(int index, int d) { return 242 + BoxOf(index) * 9 + d; }
int MainDiagonalEntry(int d) { return 323 + d; }
int AntiDiagonalEntry(int d) { return 332 + d; }
int PyramidEntry(int p, int d) { return 323 + p * 9 + d; }

int ConstrainLength(Mode m) {
  switch (m) {
    case Mode::Diagonal:
      return 342;
    case Mode::Pyramid:
      return 360;
    default:
      return 324;
  }
}

// The first pyramid that holds the cell, or -1.
int PyramidOf(int index) {
  static const std::array<int8_t, 81> pyramidOfCell = [] {
    std::array<int8_t, 81> table;
    table.fill(-1);
    for (int p = 3; p >= 0; --p)
      for (int cell : SuDoKu::pyramids[p]) table[cell] = static_cast<int8_t>(p);
    return table;
  }();
  return pyramidOfCell[index];
}

bool DiagonalCheck(int index, int d) {
  bool mainFree = !OnMainDiagonal(index) || !constrains[MainDiagonalEntry(d)];
  if (OnAntiDiagonal(index)) return mainFree && !constrains[AntiDiagonalEntry(d)];
  return mainFree;
}

bool PyramidCheck(int index, int d) {
  int p = PyramidOf(index);
  return p < 0 || !constrains[PyramidEntry(p, d)];
}

// Compares d with the solution's upper and left neighbours (the ones filled before this cell)
// that lie on the other side of the stronghold border: stronghold cells must be the larger.
bool StrongholdCheck(int index, int d) {
  int row = RowOf(index), col = ColOf(index);
  bool inside = isStrongholdCell[index];
  auto passes = [&](int neighbourRow, int neighbourCol) {
    if (!finalAnswer.IsValidCoordinate(neighbourRow, neighbourCol)) return true;
    if (isStrongholdCell[neighbourRow * 9 + neighbourCol] == inside) return true;
    int value = finalAnswer(neighbourRow, neighbourCol);
    return inside ? d >= value : d <= value;
  };
  return passes(row - 1, col) && passes(row, col - 1);
}

bool IsConstrainCanSet(int index, int d) {
  if (constrains[RowEntry(index, d)] || constrains[ColEntry(index, d)] || constrains[BoxEntry(index, d)] ||
      constrains[index])
    return false;
  switch (*SuDoKu::mode) {
    case Mode::Diagonal:
      return DiagonalCheck(index, d);
    case Mode::Stronghold:
      return StrongholdCheck(index, d);
    case Mode::Pyramid:
      return PyramidCheck(index, d);
    default:
      return true;
  }
}

void SetIndexOfConstrain(int index, int d, bool flag) {
  constrains[RowEntry(index, d)] = flag;
  constrains[ColEntry(index, d)] = flag;
  constrains[BoxEntry(index, d)] = flag;
  constrains[index] = flag;
  if (*SuDoKu::mode == Mode::Diagonal) {
    if (OnMainDiagonal(index)) constrains[MainDiagonalEntry(d)] = flag;
    if (OnAntiDiagonal(index)) constrains[AntiDiagonalEntry(d)] = flag;
  } else if (*SuDoKu::mode == Mode::Pyramid) {
    if (int p = PyramidOf(index); p >= 0) constrains[PyramidEntry(p, d)] = flag;
  }
}

void SetCellAnswer(Node& node, int d, bool isSetFinal) {
  if (node.answer > 0) SetIndexOfConstrain(node.index, node.answer, false);
  if (d > 0) SetIndexOfConstrain(node.index, d, true);
  node.answer = d;
  if (isSetFinal) finalAnswer(RowOf(node.index), ColOf(node.index)) = d;
}

void InitCellSelectNum(Node& node) {
  node.selectableNum.clear();
  for (int d = 1; d <= 9; ++d)
    if (IsConstrainCanSet(node.index, d)) node.selectableNum.push_back(d);
}

void SelectNumForCell(Node& node, bool isSetFinal) {
  SetCellAnswer(node, KitRandom::TakeRandomItem(node.selectableNum), isSetFinal);
}

void Init() {
  Mode m = *SuDoKu::mode;
  finalAnswer.Set(9, 9);
  answer.Set(9, 9);
  constrains.assign(ConstrainLength(m), false);
  strongholdStyle.clear();
  isStrongholdCell.fill(false);
  if (m == Mode::Stronghold) {
    strongholdStyle = SuDoKu::strongholdStyles[KitRandom::Range(0, 7)];
    for (int index : strongholdStyle) isStrongholdCell[index] = true;
  }
  solver.emplace(m, strongholdStyle);
}

// Randomised backtracking over the cells in index order, at most MAX_STEP steps.
void BuildFinalAnswer() {
  std::array<Node, 82> nodes;  // [0] is the head
  for (int i = 1; i < 82; ++i) {
    nodes[i].index = i - 1;
    nodes[i - 1].SetNext(&nodes[i]);
  }
  Node* head = &nodes[0];
  Node* node = head->next;
  for (int step = 0; step < SuDoKu::MAX_STEP && node && node != head; ++step) {
    if (node->selectableNum.empty()) InitCellSelectNum(*node);
    if (node->answer > 0) SetCellAnswer(*node, 0, true);
    if (!node->selectableNum.empty()) {
      SelectNumForCell(*node, true);
      node = node->next;
    } else {
      node = node->last;
    }
  }
  // Success means the last cell was filled: steps running out and a search that backtracks to
  // the head (no grid exists) both leave the solution incomplete.
  isSuccess = node == nullptr;
}

// Whether the puzzle, with `index` just emptied, has a solution in which that cell holds some
// digit other than `removed`, i.e. whether removing it would leave more than one solution. The
// solver holds stronghold cells to the rule against all their neighbours as they stand in the
// puzzle being tested, as a player does, so the answer is the puzzle's own uniqueness.
// (StrongholdCheck above compares against the solution's upper and left cells only: right while
// the cells are filled in index order, but not for a puzzle with holes.)
bool TrySlove(int index, int removed) {
  SuDoKuSolver::Grid grid;
  std::copy(answer.items.begin(), answer.items.end(), grid.begin());
  return solver->HasSolutionWithout(grid, index, removed);
}

bool TryRemoveAnswer(int index) {
  int& cell = answer(RowOf(index), ColOf(index));
  int removed = cell;
  SetIndexOfConstrain(index, removed, false);
  cell = 0;
  if (!TrySlove(index, removed)) return true;
  SetIndexOfConstrain(index, removed, true);
  cell = removed;
  return false;
}

void BuildAnswer() {
  answer = finalAnswer.Clone();
  std::vector<int> candidates(81);
  for (int i = 0; i < 81; ++i) candidates[i] = i;
  int hintCount = SuDoKu::GetHintCount();
  engine::Log::Info("SuDoKu: digging down to {} clues", hintCount);
  int filled = 81, failures = 0;
  bool first = true;
  while (filled > hintCount && failures < SuDoKu::MAX_ERROR && !candidates.empty()) {
    int index = KitRandom::TakeRandomItem(candidates);
    if (first) {  // a single hole never breaks uniqueness
      first = false;
      int& cell = answer(RowOf(index), ColOf(index));
      SetIndexOfConstrain(index, cell, false);
      cell = 0;
      --filled;
    } else if (TryRemoveAnswer(index)) {
      --filled;
    } else {
      ++failures;
    }
  }
  engine::Log::Info("SuDoKu: {} clues left", filled);
}

}  // namespace

int SuDoKu::GetHintCount() {
  if (!difficult) return 0;
  switch (*difficult) {
    case Difficult::Primary:
      return KitRandom::Range(30, 44);
    case Difficult::Skilled:
      return KitRandom::Range(30, 39);
    case Difficult::Expert:
      return KitRandom::Range(25, 29);
    case Difficult::Master:
      return KitRandom::Range(17, 24);
  }
  return 0;
}

SuDoKu::Result SuDoKu::Create(Difficult difficult) {
  if (!mode) mode = Mode::Classical;
  SuDoKu::difficult = difficult;
  Init();
  isSuccess = true;
  BuildFinalAnswer();
  if (!isSuccess) return std::nullopt;
  BuildAnswer();
  return std::array{finalAnswer, answer};
}

void SuDoKu::DisposeMemory() {
  constrains.clear();
  finalAnswer = {};
  answer = {};
  mode.reset();
  difficult.reset();
  strongholdStyle.clear();
  isStrongholdCell.fill(false);
  solver.reset();
}

SuDoKu::Result SuDoKu::CreateClassical(Difficult difficult) {
  Result result = Create(difficult);
  DisposeMemory();
  return result;
}

SuDoKu::Result SuDoKu::CreateDiagonal(Difficult difficult, bool& isSuccess) {
  mode = Mode::Diagonal;
  Result result = Create(difficult);
  isSuccess = GameExtension::isSuccess;
  DisposeMemory();
  return result;
}

SuDoKu::Result SuDoKu::CreatePyramid(Difficult difficult, bool& isSuccess) {
  mode = Mode::Pyramid;
  Result result = Create(difficult);
  isSuccess = GameExtension::isSuccess;
  DisposeMemory();
  return result;
}

SuDoKu::Result SuDoKu::CreateStronghold(Difficult difficult, std::vector<int>& strongholdStyle, bool& isSuccess) {
  mode = Mode::Stronghold;
  Result result = Create(difficult);
  strongholdStyle = GameExtension::strongholdStyle;
  isSuccess = GameExtension::isSuccess;
  DisposeMemory();
  return result;
}

SuDoKuPuzzle CreateSuDoKu(SuDoKu::Mode mode, SuDoKu::Difficult difficult, int* failedCalls) {
  for (;;) {
    SuDoKuPuzzle made;
    bool isSuccess = false;
    SuDoKu::Result result;
    switch (mode) {
      case Mode::Diagonal:
        result = SuDoKu::CreateDiagonal(difficult, isSuccess);
        break;
      case Mode::Pyramid:
        result = SuDoKu::CreatePyramid(difficult, isSuccess);
        break;
      case Mode::Stronghold:
        result = SuDoKu::CreateStronghold(difficult, made.strongholdStyle, isSuccess);
        break;
      default:
        SuDoKu::mode = mode;
        result = SuDoKu::CreateClassical(difficult);
        break;
    }
    if (result) {
      made.solution = std::move((*result)[0]);
      made.puzzle = std::move((*result)[1]);
      return made;
    }
    if (failedCalls) ++*failedCalls;
  }
}

}  // namespace GameExtension
