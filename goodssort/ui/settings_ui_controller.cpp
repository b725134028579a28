/*
 * Keeps the music and sound switches of AudioManager and their button pairs in step. UIInit
 * derives the visible buttons from the flags on each opening; after that, each click flips one
 * flag and its pair together through ChangButton. Enabling and disabling the dialog also drive the
 * banner and TimeManager's timePause.
 */
#include "goodssort/ui/settings_ui_controller.h"

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/ui/panel_ads.h"

namespace UI {

using GamePlay::Time::TimeManager;

void SettingsUIController::Awake() {
  if (musicOnButton) musicOnButton->onClick.AddListener(this, &SettingsUIController::ClickMusicOn);
  if (musicOffButton) musicOffButton->onClick.AddListener(this, &SettingsUIController::ClickMusicOff);
  if (soundOnButton) soundOnButton->onClick.AddListener(this, &SettingsUIController::ClickSoundOn);
  if (soundOffButton) soundOffButton->onClick.AddListener(this, &SettingsUIController::ClickSoundOff);
  // Closing only deactivates the object; the banner and the pause flag are released in OnDisable,
  // so hiding the dialog another way needs no extra cleanup.
  if (closeButton) closeButton->onClick.AddListener([go = gameObject()] { go->SetActive(false); });
}

void SettingsUIController::OnEnable() {
  UIInit();
  SDKExtension::SDKListener::ShowBannerAndNative();
  if (InLevelScene())
    if (auto* tm = TimeManager::Instance()) tm->timePause = true;
  Utilities::UEventHandler::OnLeaveLevel();
}

void SettingsUIController::OnDisable() {
  CloseBannerInLevel();
  if (engine::SceneManager::GetActiveScene().name != "Main")
    if (auto* tm = TimeManager::Instance()) tm->timePause = false;
}

void SettingsUIController::UIInit() {
  auto* am = Audio::AudioManager::Instance();
  // Without an audio manager there are no flags to read, so the buttons keep the visibility they
  // had.
  if (!am) return;
  auto pair = [](engine::Button* on, engine::Button* off, bool isOn) {
    if (on) on->gameObject()->SetActive(isOn);
    if (off) off->gameObject()->SetActive(!isOn);
  };
  pair(musicOnButton.get(), musicOffButton.get(), am->canPlayMusic);
  pair(soundOnButton.get(), soundOffButton.get(), am->canPlaySound);
}

// `flag` is a reference into AudioManager, so the assignment changes the live switch. Either
// button may be null; the flag is set regardless.
void SettingsUIController::ChangButton(engine::Button* show, engine::Button* hide, bool& flag, bool open) {
  if (show) show->gameObject()->SetActive(true);
  if (hide) hide->gameObject()->SetActive(false);
  flag = open;
}

void SettingsUIController::ClickMusicOn() {
  auto* am = Audio::AudioManager::Instance();
  if (!am) return;
  ChangButton(musicOffButton.get(), musicOnButton.get(), am->canPlayMusic, false);
  // The same call serves both directions and takes no argument, so canPlayMusic must already hold
  // its new value here. The sound handlers change their flag and need no further call.
  am->MuteMusic();
}

void SettingsUIController::ClickMusicOff() {
  auto* am = Audio::AudioManager::Instance();
  if (!am) return;
  ChangButton(musicOnButton.get(), musicOffButton.get(), am->canPlayMusic, true);
  am->MuteMusic();
}

void SettingsUIController::ClickSoundOn() {
  if (auto* am = Audio::AudioManager::Instance())
    ChangButton(soundOffButton.get(), soundOnButton.get(), am->canPlaySound, false);
}

void SettingsUIController::ClickSoundOff() {
  if (auto* am = Audio::AudioManager::Instance())
    ChangButton(soundOnButton.get(), soundOffButton.get(), am->canPlaySound, true);
}

}  // namespace UI
