// What a pointer callback learns about the pointer: which one, where, where it went down, and the
// objects it pressed, drags and is over.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  static constexpr int kMouse = -1;  // pointerId of the mouse; touches use their finger id

  int pointerId = kMouse;
  Vector2 position;                 // screen pixels, origin bottom left
  Vector2 delta;                    // since the last frame
  Vector2 pressPosition;            // where the pointer went down
  Handle<GameObject> pointerEnter;  // the object hit now (the topmost raycast target)
  Handle<GameObject> pointerPress;  // the object that took the press
  Handle<GameObject> pointerDrag;   // the object that takes the drag
  bool dragging = false;
  // A press handler may turn this off to get drag events from the first movement on.
  bool useDragThreshold = true;
  bool eligibleForClick = false;
  int clickCount = 0;
};

}  // namespace engine
