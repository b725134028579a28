// An on/off switch: a click flips isOn and invokes onValueChanged with the new state; `graphic`
// (the checkmark) shows only while on.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() : Selectable(kToggle) {}
  using ToggleEvent = UIEvent<bool>;
  bool isOn = true;
  Handle<Graphic> graphic;
  ToggleEvent onValueChanged;

  void SetIsOn(bool on);  // invokes onValueChanged when the state changes
  void SetIsOnWithoutNotify(bool on);
  void UpdateVisuals();

  void OnPointerClick(PointerEventData& e) override;

  static void Describe(Fields<Toggle>& f);
};

}  // namespace engine
