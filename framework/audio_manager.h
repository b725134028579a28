// Sound players: one looping theme player and a ring of short-sound players that grows when
// every player is busy. The players are made when the manager wakes, as children named "Sound"
// (and "Theme"), from a pool. Subclasses decide through CanPlayMusic / CanPlaySound whether
// anything may play; a request made while its switch is off is dropped.
//
// A subclass that wants one manager per run overrides Awake, returns early for a duplicate, and
// calls AudioManager::Awake() to make the players.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "framework/pool.h"

namespace engine {
class AudioClip;
template <class T>
class Fields;
}  // namespace engine

namespace GameExtension {

// The window applied to samples before their spectrum is taken.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

class AudioManager : public engine::Component {
 public:
  std::function<void(float)> onThemeVolumeChange;
  std::function<void(float)> onSoundVolumeChange;
  engine::AudioSource* theme = nullptr;
  std::optional<Pool<engine::AudioSource*>> audioPool;
  std::vector<engine::AudioSource*> sounds;
  int initSoundCount = 0;  // set in the scene
  int lastPlayIndex = 0;

  virtual bool CanPlaySound() { return true; }
  virtual bool CanPlayMusic() { return true; }

  float ThemeVolume() const { return theme->volume; }
  void SetThemeVolume(float volume);
  // Reading needs at least one ring player; setting reaches the players in the ring now.
  float SoundVolume() const;
  void SetSoundVolume(float volume);

  // Uses the first idle ring player from lastPlayIndex on, or a new one appended to the ring.
  void PlaySound(std::shared_ptr<engine::AudioClip> audioClip);
  // Starts the clip on the looping theme player unless it is already playing it.
  void PlayTheme(std::shared_ptr<engine::AudioClip> audioClip);
  void StopTheme();
  void PauseTheme();
  // The theme's current spectrum, low to high (the engine takes it over the mixed looping sound).
  void GetThemeSpectrumData(std::span<float> sample, int channel, FFTWindow fftWindow);

  static void Describe(engine::Fields<AudioManager>& f);

 protected:
  void Awake() override;

 private:
  static void Start(engine::AudioSource* player, std::shared_ptr<engine::AudioClip> clip);
};

}  // namespace GameExtension
