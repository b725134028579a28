// Base of every widget that draws: a colour and whether it takes the pointer (raycastTarget).
// An enabled graphic on an active object inside an active canvas is drawn and, when it is a
// raycast target, catches the pointer over its rectangle, even when fully transparent.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;
class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  Graphic() : Component(kDrawsWidget) {}
  Color color = Color::white();
  bool raycastTarget = true;

  // A run-time tint set by buttons and toggles for their look (pressed, disabled, checkmark
  // hidden); drawing multiplies it in. Not part of the data files.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest canvas above (or on) this object
  // The colour as drawn: colour times tint (alpha of canvas groups is applied separately).
  Color drawColor() const { return color * tint; }

  static void Describe(Fields<Graphic>& f);
};

}  // namespace engine
