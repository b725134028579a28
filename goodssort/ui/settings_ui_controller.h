// The settings dialog of the main menu and the level scene: music and sound, each a pair of
// buttons of which exactly one is visible (the "on" button while the switch is on). In the level
// scene the dialog holds the level countdown and the combo timer while it is shown.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"

namespace UI {

class SettingsUIController : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton;  // optional
  engine::Handle<engine::Button> musicOnButton, musicOffButton, soundOnButton, soundOffButton;

  void ClickMusicOn();   // music is on: turn it off
  void ClickMusicOff();  // music is off: turn it on
  void ClickSoundOn();
  void ClickSoundOff();
  // Shows the button of each pair that matches its switch.
  void UIInit();
  // Shows `show`, hides `hide` and sets `flag` to `open`.
  static void ChangButton(engine::Button* show, engine::Button* hide, bool& flag, bool open);

  static void Describe(engine::Fields<SettingsUIController>& f) {
    f.Field("closeButton", &SettingsUIController::closeButton)
        .Field("musicOnButton", &SettingsUIController::musicOnButton)
        .Field("musicOffButton", &SettingsUIController::musicOffButton)
        .Field("soundOnButton", &SettingsUIController::soundOnButton)
        .Field("soundOffButton", &SettingsUIController::soundOffButton);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI
