// The in-level pause panel: go on, start the level again, ask a friend for help, or go home to
// the Tugwick menu. Play stands still while it is open because every open panel switches the
// level's input off (and the challenge countdown stops).
#pragma once

#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"

namespace Tugwick::UI {

class PausePanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Button> backToMainBtn, restartBtn, continueBtn;
  engine::Handle<engine::Button> shareBtn;  // opens the share panel with the help idea

  void BackToMain();
  void Restart();
  void Close();

  void OnShowStart() override;
  void OnCloseEnd() override;

  static void Describe(engine::Fields<PausePanel>& f);

 protected:
  void Awake() override;
};

}  // namespace Tugwick::UI
