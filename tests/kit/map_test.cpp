/*
 * Checks a generic grid that keeps its cells row by row in one flat vector. Most tests start from
 * the same 3 by 5 grid, whose values name their own cell, so a wrong result shows at once which
 * cell was read. The sides differ in length so that swapping rows and columns cannot go unnoticed.
 * Calls that change or visit the grid return the grid itself, which lets them be chained.
 */
#include "kit/map.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GameExtension::Map;

// A 3-row × 5-column map whose cell (row, col) holds row * 10 + col.
Map<int> Numbered() {
  Map<int> map;
  map.Set(3, 5);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col) map(row, col) = row * 10 + col;
  return map;
}

// Set can be called again with another size. The old cells are not carried over: the 7 written
// before is gone and all four new cells are 0.
TEST(Map, SetAllocatesDefaultCellsOfTheGivenSize) {
  Map<int> map;
  EXPECT_EQ(&map.Set(3, 5), &map);
  EXPECT_EQ(map.Row, 3);
  EXPECT_EQ(map.Col, 5);
  EXPECT_EQ(map.items, std::vector<int>(15, 0));
  map(2, 4) = 7;
  map.Set(2, 2);
  EXPECT_EQ(map.items, std::vector<int>(4, 0)) << "Set makes a fresh grid";
}

// The column count is the divisor: index 7 is row 7 / 5 = 1 and column 7 % 5 = 2. Dividing by the
// 3 rows would give row 2.
TEST(Map, CellIndicesAreRowMajorOnANonSquareMap) {
  Map<int> map = Numbered();
  struct Case {
    int index, row, col;
  };
  for (Case c : {Case{0, 0, 0}, Case{4, 0, 4}, Case{5, 1, 0}, Case{7, 1, 2}, Case{14, 2, 4}}) {
    EXPECT_EQ(map.GetCellRow(c.index), c.row) << c.index;
    EXPECT_EQ(map.GetCellCol(c.index), c.col) << c.index;
    EXPECT_EQ(map.items[c.index], map(c.row, c.col)) << c.index;
  }
  // A map that was never set has no columns to divide by, and both calls must give 0 instead of
  // dividing by zero.
  Map<int> empty;
  EXPECT_EQ(empty.GetCellRow(3), 0);
  EXPECT_EQ(empty.GetCellCol(3), 0);
}

// Top is the next higher row and bottom the lower one, so from cell (1, 2) top is 22 and bottom is
// 2. This is the reverse of the printed order, where row 0 comes first.
TEST(Map, NeighboursTreatRowsAsGrowingUpwards) {
  Map<int> map = Numbered();
  int row = 1, col = 2;  // holds 12
  EXPECT_EQ(map.GetTop(row, col), 22);
  EXPECT_EQ(map.GetBottom(row, col), 2);
  EXPECT_EQ(map.GetLeft(row, col), 11);
  EXPECT_EQ(map.GetRight(row, col), 13);
  EXPECT_EQ(map.GetLeftTop(row, col), 21);
  EXPECT_EQ(map.GetRightTop(row, col), 23);
  EXPECT_EQ(map.GetLeftBottom(row, col), 1);
  EXPECT_EQ(map.GetRightBottom(row, col), 3);
}

// The sizes themselves are already outside: row 3 of 3 and column 5 of 5 fail, as do negative
// values.
TEST(Map, IsValidCoordinateBoundsBothAxes) {
  Map<int> map = Numbered();
  EXPECT_TRUE(map.IsValidCoordinate(0, 0));
  EXPECT_TRUE(map.IsValidCoordinate(2, 4));
  EXPECT_FALSE(map.IsValidCoordinate(3, 0));
  EXPECT_FALSE(map.IsValidCoordinate(0, 5));
  EXPECT_FALSE(map.IsValidCoordinate(-1, 0));
  EXPECT_FALSE(map.IsValidCoordinate(0, -1));
}

TEST(Map, SetValuesAndApplyFuncVisitEveryCellRowByRow) {
  Map<int> map = Numbered();
  std::vector<int> seen;
  EXPECT_EQ(&map.ApplyFunc([&](int value) { seen.push_back(value); }), &map);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24}));
  EXPECT_EQ(&map.SetValues(9), &map);
  EXPECT_EQ(map.items, std::vector<int>(15, 9));
}

// The space also follows the last cell of a row, so lines end in a space and a line feed. A map
// without cells gives empty text.
TEST(Map, ToStringPutsASpaceAfterEveryCellAndALineFeedAfterEveryRow) {
  EXPECT_EQ(Numbered().ToString(), "0 1 2 3 4 \n10 11 12 13 14 \n20 21 22 23 24 \n");
  EXPECT_EQ(Map<int>{}.ToString(), "");
}

// A write to the copy must not reach the original, whose cell (1, 1) keeps 11.
TEST(Map, CloneCopiesTheCellsIndependently) {
  Map<int> map = Numbered();
  Map<int> copy = map.Clone();
  copy(1, 1) = -1;
  EXPECT_EQ(map(1, 1), 11);
  EXPECT_EQ(copy.Row, 3);
  EXPECT_EQ(copy.Col, 5);
  EXPECT_EQ(copy(2, 4), 24);
}

// The standard vector of bool hands out proxy objects, not real references, so writing and reading
// cells of this type is checked separately. Cells print as words, not as 0 and 1.
TEST(Map, WorksForBoolCells) {
  Map<bool> map;
  map.Set(2, 3)(1, 2) = true;
  EXPECT_TRUE(map.GetTop(0, 2));
  EXPECT_EQ(map.ToString(), "false false false \nfalse false true \n");
}

}  // namespace
