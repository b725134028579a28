// Who answers the back key (Escape, a phone's back key) before it leads home: a dialog that is
// shown registers how it closes, and the one registered last is closed first. The list belongs to
// the current world; an owner that is destroyed drops out by itself.
#pragma once

#include <functional>

#include "engine/core/object.h"

namespace GameExtension {

class BackKey {
 public:
  BackKey() = delete;
  // Registers `close` for `owner` (again: moved to the top).
  static void Push(engine::Object* owner, std::function<void()> close);
  static void Remove(const engine::Object* owner);
  // Closes the top one; false when none is registered.
  static bool CloseTop();
};

}  // namespace GameExtension
