#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::Describe(Fields<Button>& f) { f.Field("onClick", &Button::onClick); }

}  // namespace engine
