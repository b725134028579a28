// A button that closes a panel (or, with none set, the top panel) through the current UIManager.
#pragma once

#include "engine/scene/component.h"
#include "framework/ui_panel.h"

namespace GameExtension {

class PanelCloser : public engine::Component {
 public:
  engine::Handle<UIPanel> panel;  // may be empty
  float duration = 0.25f;

  void ClosePanel();

  static void Describe(engine::Fields<PanelCloser>& f);

 protected:
  void Awake() override;
};

}  // namespace GameExtension
