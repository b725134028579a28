/*
 * A click or SetIsOn stores the new state and updates the checkmark before listeners run; setting
 * the state it already has invokes nothing.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn);
}

void Toggle::UpdateVisuals() {
  // Hidden by alpha only, so the graphic stays in the drawing list.
  if (Graphic* g = graphic.get()) g->tint.a = isOn ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::Describe(Fields<Toggle>& f) {
  f.Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic).Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
