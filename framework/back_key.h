// The back key (Escape, a phone's back key), answered once per frame in this order: the dialog
// shown last closes (a dialog that is shown registers how it closes: Push), else the panel
// manager's top panel closes (or presses its back button: UIPanel::backButtons), else the screen
// takes its one step back (SetStepBack: a menu goes home, a level opens its pause panel). A screen
// that sets no step back (the start panel) does nothing. The lists belong to the current world;
// an owner that is destroyed drops out by itself.
#pragma once

#include <functional>

#include "engine/core/object.h"

namespace GameExtension {

class BackKey {
 public:
  BackKey() = delete;
  // Registers `close` for `owner` (again: moved to the top). The owner stays registered until it
  // calls Remove as it closes: a close that leads on to another dialog first keeps its place.
  static void Push(engine::Object* owner, std::function<void()> close);
  static void Remove(const engine::Object* owner);
  // Runs the top one's close; false when none is registered.
  static bool CloseTop();
  // The screen's step back once nothing is open to close (null: none); it lasts while `owner`
  // lives, and a later call replaces it. Also starts answering the key in the current scene.
  static void SetStepBack(const engine::Object* owner, std::function<void()> step);
  // Answers the back key if it went down this frame (at most once per frame, whoever calls).
  static void Answer();
};

}  // namespace GameExtension
