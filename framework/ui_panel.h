// Base of every panel opened through the UIManager. The stage hooks are called by the manager
// only; all are empty here.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "framework/panel_event_handler.h"

namespace engine {
class Button;
template <class T>
class Fields;
}  // namespace engine

namespace GameExtension {

class UIPanel : public engine::Component {
 public:
  bool canBackByMask = true;                        // a tap on the mask closes this panel when it is on top
  engine::Handle<engine::Button> backButton;        // the back key presses it, where set; else it closes
  std::shared_ptr<PanelEventHandler> EventHandler;  // given with the latest opening; may be null

  virtual void OnShowStart() {}
  virtual void OnShowEnd() {}
  virtual void OnCloseStart() {}
  virtual void OnCloseEnd() {}
  virtual void OnOverlay() {}
  virtual void OnResume() {}

  static void Describe(engine::Fields<UIPanel>& f);
};

}  // namespace GameExtension
