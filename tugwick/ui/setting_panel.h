// The settings of the Tugwick game: music, sound effects and vibration, each an on/off switch
// stored at once.
#pragma once

#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/on_off_btn.h"
#include "framework/ui_panel.h"

namespace Tugwick::UI {

class SettingPanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<GameExtension::OnOffBtn> musicBtn, soundBtn, vibrationBtn;

  // Shows the stored switches (nothing is stored by this).
  void InitBtnStatus();
  void InitBtnCallback();

  void OnShowStart() override;
  void OnCloseEnd() override;

  static void Describe(engine::Fields<SettingPanel>& f);

 protected:
  void Start() override;
};

}  // namespace Tugwick::UI
