// A button: a click (press and release over the same button while it is interactable) invokes
// onClick. Its look follows its state (pressed: the target graphic darkened by colors.pressedColor).
//
//   button->onClick.AddListener([this] { ClickPause(); });
//   "onClick": [{"target": "Canvas/PausePanel", "method": "ClickPause"}]   (in a data file)
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;
  ButtonClickedEvent onClick;

  void OnPointerClick(PointerEventData& e) override;
  // A click from code (does nothing while not interactable).
  void Click();

  static void Describe(Fields<Button>& f);
};

}  // namespace engine
