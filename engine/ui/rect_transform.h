// The placement of a screen widget: a rectangle inside its parent's rectangle.
//
// The anchors (anchorMin, anchorMax, in fractions of the parent rectangle) mark a region of the
// parent; the rectangle's size is that region's size plus sizeDelta; the pivot (fractions of the
// own rectangle) sits at anchoredPosition from the anchor reference point (the point of the anchor
// region at the pivot's fractions). A root canvas is the screen scaled by its CanvasScaler, placed
// so that world units of widgets are screen pixels (origin bottom left), like every screen point.
//
// anchoredPosition and localPosition describe the same place. Writing either is fine: the next
// layout pass (the start of each frame's input step, before drawing, or any RectTransform call
// that reads placement, such as GetWorldCorners) brings the other one in line; when both changed
// since the last pass, anchoredPosition wins. A copy starts from the values it was copied with,
// so a copy placed at a screen point (Instantiate with a position) stays there.
// Transform::position() reads the last pass.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace engine {

class Canvas;
class RectTransform;

// Both positions as the last layout pass left them, to tell which one was written since. A copy
// takes its copied values as that state. Not read from data files.
struct RectLayoutState {
  RectTransform* owner = nullptr;
  Vector2 syncedLocal;
  Vector2 syncedAnchored;
};

class RectTransform : public Transform {
 public:
  RectTransform() : Transform(kRectTransform) { layoutState_.owner = this; }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The rectangle in local space: the pivot at (0, 0).
  Rect rect() const;
  // The size of the parent rectangle this one is laid out in (the canvas size for a root canvas).
  Vector2 parentSize() const;
  // World corners (= screen pixels in a canvas): bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vector3 out[4]);
  // Screen point inside the rectangle (rotation and scale included; a zero scale holds nothing),
  // as placed by the last layout pass.
  bool ContainsScreenPoint(Vector2 screen) const;
  // Point inside a quadrangle given by corners in GetWorldCorners order (false when it is flat).
  static bool QuadContains(const Vector2 corners[4], Vector2 p);

  // Sets anchoredPosition so that it wins over any earlier write of localPosition, and lays out.
  void SetAnchoredPosition(Vector2 p);
  void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 width, 1 height
  // Stretches over the whole parent with no margin.
  void Stretch();

  // Brings localPosition in line with anchoredPosition for this transform and its ancestors.
  void SyncLayout();

  static void Describe(Fields<RectTransform>& f);

 private:
  friend class UISystem;
  friend class Canvas;
  friend struct FieldCodec<RectLayoutState>;
  friend class LayoutGroup;
  // The own rectangle for a parent of this size (not for a root canvas).
  Rect RectIn(Vector2 parentSize) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  void WorldCorners(const Rect& local, Vector2 out[4]) const;
  void SyncSelf(const Rect& parentRect);
  void MarkSynced();
  // anchoredPosition = p, winning over any write of localPosition since the last pass.
  void AdoptAnchored(Vector2 p);
  // Places a root canvas over the screen.
  void PlaceAsRootCanvas(Vector2 screenSize, float scaleFactor);

  RectLayoutState layoutState_;
  struct Corners {
    uint64_t stamp = 0;  // world stamp they were worked out at (0: never)
    Rect rect;
    Vector2 points[4];
  };
  mutable Corners corners_;
};

// The transform as a RectTransform, or null: read from its role, without a type test.
inline RectTransform* AsRectTransform(Transform* t) {
  return t && (t->widgetRoles() & Component::kRectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRectTransform(const Transform* t) { return AsRectTransform(const_cast<Transform*>(t)); }

}  // namespace engine
