/*
 * Sends pointer clicks and clicks from code through one interactable check before onClick runs.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::Describe(Fields<Button>& f) { f.Field("onClick", &Button::onClick); }

}  // namespace engine
