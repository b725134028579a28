// A button that opens a panel through the current UIManager.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "framework/ui_panel.h"

namespace GameExtension {

class PanelOpener : public engine::Component {
 public:
  engine::Handle<UIPanel> panel;
  float duration = 0.25f;
  std::shared_ptr<PanelEventHandler> eventHandler;

  // Opens `panel` when one is set.
  virtual void OpenPanel();

  static void Describe(engine::Fields<PanelOpener>& f);

 protected:
  void Start() override;
};

}  // namespace GameExtension
