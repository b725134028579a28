/*
 * Plays the game's sounds, theme and vibrations, each checked against the stored switches when it
 * is asked for. The first live copy of each manager claims the instance slot, survives scene loads
 * and, for the sound players, creates its sources as child objects. Short sounds take an idle
 * source from the ring, while the theme has a looping source of its own.
 */
#include "tugwick/game_audio_manager.h"

#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/world.h"
#include "tugwick/game_config_holder.h"
#include "tugwick/gloken_audio_manager.h"
#include "tugwick/instance.h"
#include "tugwick/vibration_manager.h"

namespace Tugwick {

engine::AudioSource* SoundPlayer::NewSource(const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name, transform());
  return go->AddComponent<engine::AudioSource>();
}

void SoundPlayer::CreatePlayers() {
  for (int i = 0; i < initSoundCount; ++i) sounds.push_back(NewSource("Sound"));
  engine::AudioSource* t = NewSource("Theme");
  t->loop = true;
  theme = t;
}

bool SoundPlayer::CanPlaySound() {
  GameConfigHolder* c = GameConfigHolder::Instance();
  // With no config holder in the world, sound counts as switched on.
  return !c || c->Sound();
}

bool SoundPlayer::CanPlayMusic() {
  GameConfigHolder* c = GameConfigHolder::Instance();
  return !c || c->Music();
}

void SoundPlayer::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!CanPlaySound()) return;
  size_t n = sounds.size();
  for (size_t k = 0; k < n; ++k) {
    // The search starts at the source used last and wraps around: with 4 sources and lastPlayIndex
    // 2 it tries 2, 3, 0, 1. An empty ring skips the loop, so there is no modulo by zero.
    size_t i = (static_cast<size_t>(lastPlayIndex) + k) % n;
    engine::AudioSource* s = sounds[i].get();
    // A handle whose source was destroyed reads as null and is passed over.
    if (!s || s->isPlaying()) continue;
    lastPlayIndex = static_cast<int32_t>(i);
    s->Stop();
    s->clip = clip;
    s->Play();
    return;
  }
  // Every source is busy, so the ring grows by one and keeps the new source for later sounds.
  engine::AudioSource* s = NewSource("Sound");
  sounds.push_back(s);
  s->Stop();
  s->clip = clip;
  s->Play();
}

void SoundPlayer::PlayTheme(const std::shared_ptr<engine::AudioClip>& clip) {
  // The switch is read only here, so turning music off does not silence a theme already playing;
  // that takes StopTheme or PauseTheme.
  if (!CanPlayMusic() || !theme) return;
  // Asking again for the theme that is playing lets it run on instead of starting over.
  if (theme->clip == clip && theme->isPlaying()) return;
  theme->clip = clip;
  theme->Play();
}

void SoundPlayer::StopTheme() {
  if (theme) theme->Stop();
}

void SoundPlayer::PauseTheme() {
  if (theme) theme->Pause();
}

GlokenAudioManager* GlokenAudioManager::Instance() { return InstanceOf<GlokenAudioManager>(); }

void GlokenAudioManager::Awake() {
  if (!ClaimInstance(this)) return;
  CreatePlayers();
  engine::DontDestroyOnLoad(gameObject());
}

void GlokenAudioManager::Play() {
  // The index runs past the end and wraps: with 8 clips, index 8 plays clip 0 again. It advances
  // even when the sound is switched off.
  if (!clips.empty()) PlaySound(clips[index % clips.size()]);
  index += 1;
}

void GlokenAudioManager::Describe(engine::Fields<GlokenAudioManager>& f) {
  f.Field("clips", &GlokenAudioManager::clips).Field("initSoundCount", &GlokenAudioManager::initSoundCount);
}

VibrationManager* VibrationManager::Instance() { return InstanceOf<VibrationManager>(); }

void VibrationManager::Awake() {
  if (ClaimInstance(this)) engine::DontDestroyOnLoad(gameObject());
}

void VibrationManager::TryPlayLight() {
  GameConfigHolder* c = GameConfigHolder::Instance();
  bool on = !c || c->Vibration();
  // The switch is tested first, so a request made while vibration is off does not use up the
  // interval.
  if (on && CanPlayVibrationAndUpdateLastTimeWhenRetTrue()) engine::Haptics::Play(engine::HapticType::LightImpact);
}

bool VibrationManager::CanPlayVibrationAndUpdateLastTimeWhenRetTrue() {
  engine::WallTime now = engine::World::Current().clock().WallNow();
  // While lastVibration is min() the interval test is skipped, since subtracting min() could
  // overflow.
  if (lastVibration != engine::WallTime::min() &&
      now - lastVibration < std::chrono::duration<double>(VIBRATION_INTERVAL))
    return false;
  // Only a granted request moves the time, so refused ones do not lengthen the wait.
  lastVibration = now;
  return true;
}

}  // namespace Tugwick

GameAudioManager* GameAudioManager::Instance() { return Tugwick::InstanceOf<GameAudioManager>(); }

void GameAudioManager::Awake() {
  // Later copies stop here and make no sources of their own.
  if (!Tugwick::ClaimInstance(this)) return;
  engine::DontDestroyOnLoad(gameObject());
  CreatePlayers();
}

void GameAudioManager::Describe(engine::Fields<GameAudioManager>& f) {
  f.Field("initSoundCount", &GameAudioManager::initSoundCount)
      .Field("Theme_universe_full", &GameAudioManager::Theme_universe_full)
      .Field("Rotate_whoosh", &GameAudioManager::Rotate_whoosh)
      .Field("LeveL_win", &GameAudioManager::LeveL_win)
      .Field("LeveL_Loss", &GameAudioManager::LeveL_Loss)
      .Field("Jelly_pop", &GameAudioManager::Jelly_pop)
      .Field("Error_pitch", &GameAudioManager::Error_pitch)
      .Field("CliCk", &GameAudioManager::CliCk);
}
