// The moves left in a level; every change is followed by one notification with the new count.
#pragma once

#include <cstdint>

#include "tugwick/data/event.h"

namespace Tugwick {

class MovesController {
 public:
  int32_t CountMovesLeft() const { return count_; }
  void SetCountMovesLeft(int32_t v) { count_ = v; }

  void InitMoves(int32_t initCount) { Change(initCount); }
  void AddMoves(int32_t addCount) { Change(count_ + addCount); }
  void SubMoves(int32_t subCount) { Change(count_ - subCount); }
  // Sets the count and tells the subscribers.
  void Change(int32_t v) {
    count_ = v;
    OnMovesLeftChanged.Invoke(count_);
  }

  Event<int32_t> OnMovesLeftChanged;

 private:
  int32_t count_ = 0;
};

}  // namespace Tugwick
