/*
 * Shows the stored music, sound and vibration choices on three switches and writes each flip
 * straight back to the configuration holder. The stored values are displayed first and the
 * handlers attached afterwards, so filling the panel cannot write settings or start the theme
 * through them. Flipping the music switch also plays or pauses the theme.
 */
#include "tugwick/ui/setting_panel.h"

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "framework/ui_manager.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"

namespace Tugwick::UI {

void SettingPanel::Describe(engine::Fields<SettingPanel>& f) {
  f.Field("closeBtn", &SettingPanel::closeBtn)
      .Field("musicBtn", &SettingPanel::musicBtn)
      .Field("soundBtn", &SettingPanel::soundBtn)
      .Field("vibrationBtn", &SettingPanel::vibrationBtn);
}

void SettingPanel::Start() {
  InitBtnStatus();
  InitBtnCallback();
}

void SettingPanel::InitBtnStatus() {
  GameConfigHolder* config = GameConfigHolder::Instance();
  // Without the configuration holder the switches keep the look they already have.
  if (!config) return;
  auto show = [](engine::Handle<GameExtension::OnOffBtn>& b, bool on) {
    if (!b) return;
    if (on)
      b->SetOn();
    else
      b->SetOff();
  };
  show(musicBtn, config->Music());
  show(soundBtn, config->Sound());
  show(vibrationBtn, config->Vibration());
}

void SettingPanel::InitBtnCallback() {
  if (musicBtn)
    musicBtn->onSwitch = [](bool on) {
      // The choice is stored before the audio manager is looked up, so it is kept even when there
      // is no manager to play or pause the theme.
      if (GameConfigHolder* config = GameConfigHolder::Instance()) config->SetMusic(on);
      GameAudioManager* audio = GameAudioManager::Instance();
      if (!audio) return;
      if (on)
        audio->PlayTheme_universe_full();
      else
        audio->PauseTheme();
    };
  if (soundBtn)
    soundBtn->onSwitch = [](bool on) {
      if (GameConfigHolder* config = GameConfigHolder::Instance()) config->SetSound(on);
    };
  if (vibrationBtn)
    vibrationBtn->onSwitch = [](bool on) {
      if (GameConfigHolder* config = GameConfigHolder::Instance()) config->SetVibration(on);
    };
  // The click listener holds a handle, so a click after the panel is destroyed does nothing.
  engine::Handle<SettingPanel> self(this);
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (auto* ui = GameExtension::UIManager::Instance(); ui && self) ui->ClosePanel(self.get(), 0.25f);
    });
}

void SettingPanel::OnShowStart() {
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void SettingPanel::OnCloseEnd() { SDKExtension::SDKListener::CloseBanner(); }

}  // namespace Tugwick::UI
