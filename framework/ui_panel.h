// Base of every panel opened through the UIManager. The stage hooks are called by the manager
// only; all are empty here.
#pragma once

#include <memory>
#include <vector>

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
  bool canBackByMask = true;  // a tap on the mask closes this panel when it is on top
  // The back key presses the first of these that takes presses now (a panel that moves on in
  // stages names the way on of each); with none named it closes the panel.
  std::vector<engine::Handle<engine::Button>> backButtons;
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
