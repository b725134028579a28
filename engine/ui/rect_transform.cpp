/*
 * Works out widget rectangles from their anchors and keeps anchoredPosition and localPosition in
 * step. Sizes come from the parent chain on demand: rect asks parentSize, which asks the parent's
 * rect, up to a root canvas. SyncLayout brings positions up to date from the top ancestor down and
 * leaves in layoutState_ what it set, so that the next pass can tell which position was written
 * since. GetWorldCorners runs such a pass first, while ContainsScreenPoint reads the placement as
 * it stands.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

template <>
struct FieldCodec<RectLayoutState> {
  static void Load(const Json&, RectLayoutState&, LoadContext& ctx, const std::string& f) {
    CodecError(ctx, f, "is kept by the layout and cannot be set");
  }
  // Runs after the copy's positions were copied: they are its starting point.
  static void Copy(const RectLayoutState&, RectLayoutState& d, CopyContext&) { d.owner->MarkSynced(); }
  static Json Show(const RectLayoutState& s) {
    return Json{{"local", FieldCodec<Vector2>::Show(s.syncedLocal)},
                {"anchored", FieldCodec<Vector2>::Show(s.syncedAnchored)}};
  }
};

namespace {
Canvas* RootCanvasOn(const GameObject* go) {
  Canvas* c = Canvas::On(*go);
  return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

// Without a RectTransform above, the size is zero, so RectIn then yields plain sizeDelta.
Vector2 RectTransform::parentSize() const {
  if (Canvas* c = RootCanvasOn(gameObject())) return c->canvasSize();
  auto* p = AsRectTransform(parent());
  if (!p) return {};
  Rect r = p->rect();
  return {r.width, r.height};
}

// For a parent 400 wide, anchors 0.25 to 0.75 and sizeDelta.x 20, the width is 200 + 20 = 220, and
// a pivot of 0.5 puts x from -110 to 110.
Rect RectTransform::RectIn(Vector2 ps) const {
  Vector2 size{sizeDelta.x + (anchorMax.x - anchorMin.x) * ps.x, sizeDelta.y + (anchorMax.y - anchorMin.y) * ps.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  if (Canvas* c = RootCanvasOn(gameObject())) {
    Vector2 size = c->canvasSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  return RectIn(parentSize());
}

// The result is in the parent's local space, whose origin is the parent's pivot, hence the offset
// by pr.x and pr.y. The unclamped blend lets a pivot lie outside 0..1.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  float ax = Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x);
  float ay = Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y);
  return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

void RectTransform::MarkSynced() {
  Vector3 lp = localPosition;
  layoutState_.syncedLocal = {lp.x, lp.y};
  layoutState_.syncedAnchored = anchoredPosition;
}

void RectTransform::SyncSelf(const Rect& parentRect) {
  Vector2 ref = AnchorReference(parentRect);
  Vector3 lp = localPosition;
  Vector2 local{lp.x, lp.y};
  // Only localPosition was written since the last pass (a move in world units, a re-parenting
  // that kept the world place): the anchored position follows it.
  if (anchoredPosition == layoutState_.syncedAnchored && local != layoutState_.syncedLocal)
    anchoredPosition = local - ref;
  // A new parent size or anchor shifts ref, so localPosition can move even when neither position
  // was written. Its z is kept.
  Vector2 want = ref + anchoredPosition;
  if (want != local) localPosition = Vector3{want.x, want.y, lp.z};
  layoutState_.syncedLocal = want;
  layoutState_.syncedAnchored = anchoredPosition;
}

// MarkSynced has to come first: with syncedLocal equal to localPosition, SyncSelf cannot take
// localPosition for the newer write, even when p equals the old anchoredPosition.
void RectTransform::AdoptAnchored(Vector2 p) {
  MarkSynced();
  anchoredPosition = p;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  AdoptAnchored(p);
  SyncLayout();
}

// A 1080 x 1920 screen at scale 0.5 gives a sizeDelta of 2160 x 3840 units, while anchoredPosition
// and centre are in pixels, (540, 960). The scale factor is a divisor and must not be zero.
void RectTransform::PlaceAsRootCanvas(Vector2 screenSize, float scaleFactor) {
  Vector2 size = screenSize / scaleFactor;
  anchorMin = anchorMax = {0, 0};
  pivot = {0.5f, 0.5f};
  sizeDelta = size;
  anchoredPosition = screenSize * 0.5f;
  Vector3 centre{screenSize.x * 0.5f, screenSize.y * 0.5f, 0};
  Vector3 scale{scaleFactor, scaleFactor, 1};
  if (position() != centre) SetPosition(centre);
  if (rotation() != Quaternion::identity()) SetRotation(Quaternion::identity());
  if (localScale.get() != scale) localScale = scale;
  MarkSynced();
}

void RectTransform::SyncLayout() {
  // Ancestors first: each rectangle depends on its parent's.
  std::vector<RectTransform*> chain;
  for (Transform* t = this; t; t = t->parent()) {
    auto* r = AsRectTransform(t);
    if (!r) break;
    chain.push_back(r);
  }
  Rect parentRect;  // the top of the chain has no rectangle above it
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    RectTransform* r = *it;
    if (Canvas* c = RootCanvasOn(r->gameObject())) {
      r->PlaceAsRootCanvas(c->screenSize(), c->scaleFactor());
      parentRect = r->rect();
    } else {
      r->SyncSelf(parentRect);
      // RectIn takes the parent size at hand; rect() would climb the ancestors again for the same
      // answer.
      parentRect = r->RectIn({parentRect.width, parentRect.height});
    }
  }
}

void RectTransform::WorldCorners(const Rect& r, Vector2 out[4]) const {
  // Kept from the last call while neither the rectangle nor the world placement changed: most
  // widgets stand still from frame to frame.
  uint64_t stamp = worldStamp();
  // The rectangle is compared as well as the stamp, since a new size moves the corners of a
  // transform that stays in place.
  if (stamp != corners_.stamp || !(r == corners_.rect)) {
    const Matrix4x4& m = localToWorldMatrix();
    const Vector3 local[4] = {
        {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) {
      Vector3 p = m.MultiplyPoint3x4(local[i]);
      corners_.points[i] = {p.x, p.y};
    }
    corners_.stamp = stamp;
    corners_.rect = r;
  }
  std::copy(corners_.points, corners_.points + 4, out);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
  SyncLayout();
  Rect r = rect();
  const Matrix4x4& m = localToWorldMatrix();
  out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
  out[1] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
  out[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
  out[3] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
}

bool RectTransform::QuadContains(const Vector2 c[4], Vector2 p) {
  // p = c0 + u (c3 - c0) + v (c1 - c0) with u, v in 0..1.
  Vector2 eu = c[3] - c[0], ev = c[1] - c[0];
  // Only three corners are read, so the shape must be a parallelogram. For corners (0,0), (0,100),
  // (200,100), (200,0) and the point (50,25), det is 20000 and u and v are both 0.25.
  float det = eu.x * ev.y - eu.y * ev.x;
  if (std::fabs(det) < 1e-6f) return false;
  Vector2 d = p - c[0];
  float u = (d.x * ev.y - d.y * ev.x) / det;
  float v = (eu.x * d.y - eu.y * d.x) / det;
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  Vector2 c[4];
  WorldCorners(rect(), c);
  return QuadContains(c, p);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 ps = parentSize();
  // Solves RectIn for sizeDelta: to be 300 wide in a 400 wide parent with anchors 0.25 to 0.75,
  // sizeDelta.x becomes 300 - 200 = 100.
  if (axis == 0)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * ps.x;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * ps.y;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  // With no offset from the anchor reference point the rectangle covers the parent whatever the
  // pivot is; localPosition follows at the next sync.
  AdoptAnchored({0, 0});
}

void RectTransform::Describe(Fields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("layoutState", &RectTransform::layoutState_);
}

}  // namespace engine
