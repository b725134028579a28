// A slider: `value` between minValue and maxValue; the fill rectangle (fillRect) spans the filled
// part of the slider's fill area (its parent) and the handle (handleRect) sits at the value. A
// press or drag over the slider sets the value from the pointer while interactable.
//
// SetValue clamps (and rounds with wholeNumbers) and invokes onValueChanged when the value changed;
// the plain field `value` may be written too (it is clamped for drawing, and invokes nothing).
#pragma once

#include "engine/ui/named_enum.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  Slider() : Selectable(kSlider) {}
  using SliderEvent = UIEvent<float>;
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  SliderEvent onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // value as 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  // Places the fill and the handle for the current value (the UI system does it each pass).
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  static void Describe(Fields<Slider>& f);

 private:
  float Clamped(float v) const;
  void SetFromPointer(Vector2 screen);
  bool Set(float v, bool notify);
};

ENGINE_ENUM_NAMES(SliderDirection, {SliderDirection::LeftToRight, "LeftToRight"},
                  {SliderDirection::RightToLeft, "RightToLeft"}, {SliderDirection::BottomToTop, "BottomToTop"},
                  {SliderDirection::TopToBottom, "TopToBottom"});

}  // namespace engine
