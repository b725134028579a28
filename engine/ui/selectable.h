// Base of widgets that take input (buttons, sliders, toggles): the interactable switch and the
// colour look of the states, applied as the tint of `targetGraphic` (the Graphic on the same object
// when not set). Input reaches it only while IsInteractable(): its own switch and that of every
// canvas group above it are on, and it is enabled on an active object.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

template <class T>
class Fields;
class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  static void Describe(Fields<ColorBlock>& f);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  Selectable() : Selectable(0) {}
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  ColorBlock colors;

  bool IsInteractable() const;
  // Held down by a pointer that is still over it.
  bool isPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }
  SelectionState currentState() const;
  // Applies the look of the current state to the target graphic (the UI system does it each pass).
  void ApplyStateLook();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  static void Describe(Fields<Selectable>& f);

 protected:
  explicit Selectable(uint8_t widgetRoles) : Component(kSelectable | widgetRoles) {}
  void Awake() override;
  void OnDisable() override;

 private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
