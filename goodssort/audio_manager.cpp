#include "goodssort/audio_manager.h"

#include "engine/log.h"
#include "engine/world.h"
#include "goodssort/game_manager.h"
#include "goodssort/u_event_handler.h"

namespace Audio {

using GoodsSort::UEventHandler;

void AudioManager::Awake() {
  if (ClaimSingleton()) engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnEnable() {
  auto& e = UEventHandler::Events();
  e.OnCombo.Add(this, "PlayComboSound", [this] { PlayComboSound(); });
  e.DragSuccess.Add(this, "PlaySelectedSound", [this] { PlaySelectedSound(); });
  e.LevelFinishedPanel.Add(this, "PlayVictorySound", [this] {
    engine::Log::Info("播放胜利音效");
    PlayVictorySound();
  });
}

void AudioManager::OnDisable() {
  auto& e = UEventHandler::Events();
  e.OnCombo.Remove(this, "PlayComboSound");
  e.DragSuccess.Remove(this, "PlaySelectedSound");
  e.LevelFinishedPanel.Remove(this, "PlayVictorySound");
}

void AudioManager::PlaySound(const std::string& source) {
  if (canPlaySound) played.push_back(source);
}

void AudioManager::StartMusic() {
  if (!musicPlaying) musicPlaying = true;
}
void AudioManager::StopMusic() { musicPlaying = false; }

void AudioManager::PlayComboSound() {
  auto* combo = UI::ComboManager::Instance();
  int n = combo ? combo->comboAmount : 0;
  int last = static_cast<int>(comboAudioSources.size()) - 1;
  int i = n <= 1 ? 0 : std::min(n, last);
  if (last >= 0) PlaySound(comboAudioSources[static_cast<size_t>(i)]);
}

}  // namespace Audio
