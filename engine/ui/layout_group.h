// Arranges the active children of its object in a row (horizontal) or a column (vertical): inside
// the padding, one after another with `spacing` between them, the whole run placed by
// childAlignment. Children keep their own sizes unless childControlWidth/Height is on, in which
// case the cross axis fills the inner area and the main axis shares it equally
// (childForceExpand...) or keeps their sizes. With childForceExpand on the main axis and sizes
// not controlled, the free space is shared out as equal slots, each child aligned in its slot.
// Children get top-left anchors; the layout runs in every layout pass.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/text_anchor.h"

namespace engine {

template <class T>
class Fields;
class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Describe(Fields<RectOffset>& f);
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  // Places the children now.
  void SetLayout();

  static void Describe(Fields<LayoutGroup>& f);

 protected:
  explicit LayoutGroup(int axis) : Component(kArrangesWidgets), axis_(axis) {}

 private:
  friend class UISystem;
  void Arrange(const Rect& own);      // `own`: this object's rectangle
  int axis_;                          // 0: a row, 1: a column
  std::vector<RectTransform*> kids_;  // Arrange's lists, kept between frames
  std::vector<Vector2> sizes_;
};

}  // namespace engine
