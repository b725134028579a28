// A two-dimensional grid of values, Row × Col, stored row-major. Row numbers grow upwards: the
// cell on top of (row, col) is (row + 1, col). The neighbour getters do no range check; callers
// test IsValidCoordinate first (a cell outside the map is a programming error and asserts).
#pragma once

#include <fmt/format.h>

#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace GameExtension {

template <class T>
class Map {
 public:
  int Row = 0;
  int Col = 0;
  std::vector<T> items;  // cell (row, col) at row * Col + col

  // Stores the dimensions and allocates a fresh grid of default values.
  Map& Set(int row, int col) {
    assert(row >= 0 && col >= 0 && "Map dimensions must not be negative");
    Row = row;
    Col = col;
    items.assign(static_cast<size_t>(row) * col, T{});
    return *this;
  }

  typename std::vector<T>::reference operator()(int row, int col) { return items[Offset(row, col)]; }
  typename std::vector<T>::const_reference operator()(int row, int col) const { return items[Offset(row, col)]; }

  Map& SetValues(const T& value) {
    items.assign(items.size(), value);
    return *this;
  }
  // Calls action(value) for every cell, row by row.
  template <class Action>
  Map& ApplyFunc(Action&& action) {
    for (const auto& value : std::as_const(items)) action(value);
    return *this;
  }

  // Row-major coordinates of a cell index; 0 on a map without columns.
  int GetCellRow(int index) const { return Col == 0 ? 0 : index / Col; }
  int GetCellCol(int index) const { return Col == 0 ? 0 : index % Col; }

  T GetTop(int row, int col) const { return (*this)(row + 1, col); }
  T GetBottom(int row, int col) const { return (*this)(row - 1, col); }
  T GetLeft(int row, int col) const { return (*this)(row, col - 1); }
  T GetRight(int row, int col) const { return (*this)(row, col + 1); }
  T GetLeftTop(int row, int col) const { return (*this)(row + 1, col - 1); }
  T GetRightTop(int row, int col) const { return (*this)(row + 1, col + 1); }
  T GetLeftBottom(int row, int col) const { return (*this)(row - 1, col - 1); }
  T GetRightBottom(int row, int col) const { return (*this)(row - 1, col + 1); }

  bool IsValidCoordinate(int row, int col) const { return row >= 0 && row < Row && col >= 0 && col < Col; }

  // Every cell followed by a space, a line feed after each row, row 0 first.
  std::string ToString() const {
    std::string text;
    for (int row = 0; row < Row; ++row) {
      for (int col = 0; col < Col; ++col) text += fmt::format("{} ", (*this)(row, col));
      text += '\n';
    }
    return text;
  }

  Map Clone() const { return *this; }

 private:
  size_t Offset(int row, int col) const {
    assert(IsValidCoordinate(row, col) && "Map cell outside the map");
    return static_cast<size_t>(row) * Col + col;
  }
};

}  // namespace GameExtension
