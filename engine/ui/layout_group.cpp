/*
 * Places the children of a layout group by writing their anchors, sizeDelta and anchoredPosition.
 * Arrange gathers the children that take part, settles a size for each, then moves a cursor along
 * the main axis and hands the results to AdoptAnchored. It does not write localPosition, which
 * follows when the child is next synced. One routine serves rows and columns, with axis 0 as x and
 * 1 as y.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RectOffset::Describe(Fields<RectOffset>& f) {
  f.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::SetLayout() {
  if (auto* self = AsRectTransform(transform())) Arrange(self->rect());
}

void LayoutGroup::Arrange(const Rect& r) {
  auto* self = AsRectTransform(transform());
  if (!self) return;
  // The lists keep their storage: every frame's layout pass arranges every group again.
  std::vector<RectTransform*>& kids = kids_;
  kids.clear();
  for (Transform* t : self->children())
    if (auto* r = AsRectTransform(t); r && r->gameObject()->activeSelf() && !r->IsDestroyed()) kids.push_back(r);
  // Past this point n is at least 1, so it can be divided by.
  if (kids.empty()) return;
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());

  const int main = axis_, cross = 1 - axis_;
  auto at = [](Vector2 v, int a) { return a == 0 ? v.x : v.y; };
  Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const float n = static_cast<float>(kids.size());

  std::vector<Vector2>& sizes = sizes_;
  sizes.clear();
  for (RectTransform* k : kids) {
    // Measured before the anchors are collapsed below: a child anchored across half of a 400 wide
    // group with sizeDelta.x 0 counts as 200, which then becomes its sizeDelta.
    Rect kr = k->RectIn({r.width, r.height});
    Vector2 s{kr.width, kr.height};
    // With 300 inside, four children and a spacing of 20, the gaps take 60 and each child gets 60.
    float share = (at(inner, main) - spacing * (n - 1)) / n;
    if (control[main] && expand[main]) (main == 0 ? s.x : s.y) = share;
    if (control[cross] && expand[cross]) (cross == 0 ? s.x : s.y) = at(inner, cross);
    sizes.push_back(s);
  }
  float total = spacing * (n - 1);
  for (Vector2 s : sizes) total += at(s, main);
  // Two children of 100 with spacing 20 in 300 leave 80, so 40 extra per slot; centred, they start
  // at 20 and 180. An overfull run gets no extra.
  float slotExtra = expand[main] && !control[main] ? std::max(0.0f, at(inner, main) - total) / n : 0;
  float used = total + slotExtra * n;

  // Alignment as a fraction from the start of each axis: rows run from the left, columns from the top.
  Vector2 frac = AnchorFraction(childAlignment);
  float fromStart[2] = {frac.x, 1 - frac.y};
  float cursor = (at(inner, main) - used) * fromStart[main];
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform* k = kids[i];
    Vector2 s = sizes[i];
    float mainOffset = cursor + slotExtra * fromStart[main];
    float crossOffset = (at(inner, cross) - at(s, cross)) * fromStart[cross];
    cursor += at(s, main) + slotExtra + spacing;
    float left = padding.left + (main == 0 ? mainOffset : crossOffset);
    float top = padding.top + (main == 0 ? crossOffset : mainOffset);
    // Top-left anchors: the reference point is the parent's top-left corner.
    k->anchorMin = k->anchorMax = {0, 1};
    k->sizeDelta = s;
    // The y axis points up, so the distance from the top is negated, and it is the pivot that gets
    // placed: a 100 x 40 child at left 10, top 5 with a centred pivot lands at (60, -25).
    k->AdoptAnchored({left + k->pivot.x * s.x, -(top + (1 - k->pivot.y) * s.y)});
  }
}

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
  f.Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("childControlWidth", &LayoutGroup::childControlWidth)
      .Field("childControlHeight", &LayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
      .Field("reverseArrangement", &LayoutGroup::reverseArrangement);
}

}  // namespace engine
