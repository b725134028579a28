/*
 * Plays short sounds on a ring of pooled players and music on one separate looping player. Awake
 * must run before playback or volume calls, because it creates the pool and the theme player that
 * the other methods use unchecked. Volume callbacks run after the players have been changed, and
 * may be left empty.
 */
#include "framework/audio_manager.h"

#include <cassert>

#include "engine/audio/audio.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace GameExtension {

void AudioManager::Awake() {
  // The factory captures this, so the pool must not be used after the manager is gone.
  audioPool.emplace(
      [this] { return engine::GameObject::Create("Sound", transform())->AddComponent<engine::AudioSource>(); });
  for (int i = 0; i < initSoundCount; ++i) sounds.push_back(audioPool->Get());
  theme = audioPool->Get();
  theme->gameObject()->name = "Theme";
  theme->loop = true;
}

void AudioManager::SetThemeVolume(float volume) {
  theme->volume = volume;
  if (onThemeVolumeChange) onThemeVolumeChange(volume);
}

float AudioManager::SoundVolume() const {
  assert(!sounds.empty() && "SoundVolume needs at least one ring player (initSoundCount >= 1)");
  return sounds.front()->volume;
}

void AudioManager::SetSoundVolume(float volume) {
  for (engine::AudioSource* player : sounds) player->volume = volume;
  if (onSoundVolumeChange) onSoundVolumeChange(volume);
}

void AudioManager::Start(engine::AudioSource* player, std::shared_ptr<engine::AudioClip> clip) {
  player->Stop();
  player->clip = std::move(clip);
  player->Play();
}

void AudioManager::PlaySound(std::shared_ptr<engine::AudioClip> audioClip) {
  if (!CanPlaySound()) return;
  int n = static_cast<int>(sounds.size());
  // The scan goes once round the ring: with 4 players and lastPlayIndex 2 it tries 2, 3, 0, 1.
  for (int k = lastPlayIndex; k < lastPlayIndex + n; ++k) {
    engine::AudioSource* player = sounds[static_cast<size_t>(k % n)];
    if (player->isPlaying()) continue;
    lastPlayIndex = k % n;
    Start(player, std::move(audioClip));
    return;
  }
  // Reached when all players are busy, or at once when the ring is empty, which also avoids a
  // modulo by zero above.
  engine::AudioSource* player = audioPool->Get();
  sounds.push_back(player);
  Start(player, std::move(audioClip));
}

void AudioManager::PlayTheme(std::shared_ptr<engine::AudioClip> audioClip) {
  if (!CanPlayMusic()) return;
  // Asking for the clip already playing leaves it running instead of restarting it.
  if (theme->clip == audioClip && theme->isPlaying()) return;
  theme->clip = std::move(audioClip);
  theme->Play();
}

void AudioManager::StopTheme() { theme->Stop(); }

void AudioManager::PauseTheme() { theme->Pause(); }

void AudioManager::GetThemeSpectrumData(std::span<float> sample, int /*channel*/, FFTWindow /*fftWindow*/) {
  // Channel and window are ignored; the span's size sets how many values are requested.
  engine::World::Current().System<engine::AudioSystem>().Spectrum(sample.data(), static_cast<int>(sample.size()));
}

void AudioManager::Describe(engine::Fields<AudioManager>& f) {
  f.Field("initSoundCount", &AudioManager::initSoundCount);
}

}  // namespace GameExtension
