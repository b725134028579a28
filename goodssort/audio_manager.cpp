/*
 * Turns game events into clip names appended to a list. The subscriptions last from OnEnable to
 * OnDisable, and the sound handlers all go through PlaySound, which drops the clip while sound is
 * off. Music is only a flag here, separate from the list.
 */
#include "goodssort/audio_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/u_event_handler.h"
#include "goodssort/level/combo_manager.h"
#include "goodssort/level/game_manager.h"

namespace Audio {

using Utilities::UEventHandler;

void AudioManager::Awake() {
  if (ClaimSingleton()) engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnEnable() {
  UEventHandler::OnCombo().Add(this, &AudioManager::PlayComboSound);
  UEventHandler::DragSuccess().Add(this, &AudioManager::PlaySelectedSound);
  UEventHandler::LevelFinishedPanel().Add(this, &AudioManager::PlayVictorySound);
}

// Has to mirror OnEnable pair by pair, or a disabled manager would go on receiving events.
void AudioManager::OnDisable() {
  UEventHandler::OnCombo().Remove(this, &AudioManager::PlayComboSound);
  UEventHandler::DragSuccess().Remove(this, &AudioManager::PlaySelectedSound);
  UEventHandler::LevelFinishedPanel().Remove(this, &AudioManager::PlayVictorySound);
}

void AudioManager::PlaySound(const std::string& source) {
  if (canPlaySound) played.push_back(source);
}

void AudioManager::PlayVictorySound() {
  engine::Log::Info("播放胜利音效");
  PlaySound(victory);
}

void AudioManager::StartMusic() {
  if (!musicPlaying) musicPlaying = true;
}
void AudioManager::StopMusic() { musicPlaying = false; }

void AudioManager::PlayComboSound() {
  auto* combo = UI::ComboManager::Instance();
  int n = combo ? combo->comboAmount : 0;
  int last = static_cast<int>(comboAudioSources.size()) - 1;
  // With five clips last is 4: a combo of 1 picks index 0, 3 picks 3 and 9 is capped at 4. With no
  // clips last is -1, and the check below skips the lookup.
  int i = n <= 1 ? 0 : std::min(n, last);
  if (last >= 0) PlaySound(comboAudioSources[static_cast<size_t>(i)]);
}

}  // namespace Audio
