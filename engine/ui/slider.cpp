/*
 * Moves a slider's value between three forms: a number within the bounds, a pointer position, and
 * the anchors of the fill and handle. The public setters and the pointer handlers end in Set,
 * which clamps, stores, redraws and, if asked, notifies. Drawing goes the other way, through
 * normalizedValue, which clamps again because the field may have been written directly.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

namespace {
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

// The bounds are sorted first, so minValue may be the larger one and the slider then counts down.
float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, Clamped(value));
}

// Compares after clamping, so dragging past the end stays quiet: in 0..1 at value 1, Set(5) clamps
// to 1 and returns false. The value is stored before listeners run, so they read the new one.
bool Slider::Set(float v, bool notify) {
  v = Clamped(v);
  if (v == value) return false;
  value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value);
  return true;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = AxisOf(direction);
  bool reversed = Reversed(direction);
  auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  // At t = 0.25 the fill spans 0..0.25 of its parent, or 0.75..1 when reversed; the other axis
  // stays full.
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    if (reversed)
      setAxis(lo, 1 - t);
    else
      setAxis(hi, t);
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float at = reversed ? 1 - t : t;
    setAxis(lo, at);
    setAxis(hi, at);
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The area the value runs along: the handle's or the fill's parent, else the slider itself.
  RectTransform* area = nullptr;
  // The handle comes first in the list, so its parent wins when both are set.
  for (RectTransform* r : {handleRect.get(), fillRect.get()})
    if (!area && r) area = AsRectTransform(r->parent());
  if (!area) area = AsRectTransform(transform());
  if (!area) return;
  Rect r = area->rect();
  Vector3 local = area->InverseTransformPoint({screen.x, screen.y, 0});
  int axis = AxisOf(direction);
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // With r.x = -50, width 200 and local.x = 0, t is 50 / 200 = 0.25, or 0.75 when reversed.
  float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Route turns the threshold on before each press is sent, so it has to be turned off here each
  // time.
  e.useDragThreshold = false;
  SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Describe(Fields<Slider>& f) {
  f.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
