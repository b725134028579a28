// The game's music and sound effects, reacting to hub events. Every sound is a source of its own
// (a child object carrying an engine sound player), so a sound restarts rather than piling up,
// and the music is one looping source that is muted, not stopped, when switched off: it stays in
// step for the moment it is switched back on.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "framework/mono_singleton.h"

namespace Audio {

class AudioManager : public Utilities::MonoSingleton<AudioManager> {
 public:
  bool canPlaySound = true;
  bool canPlayMusic = true;
  engine::AudioSource* bgm = nullptr;
  engine::AudioSource* victory = nullptr;
  engine::AudioSource* fail = nullptr;
  engine::AudioSource* dragEnd = nullptr;
  engine::AudioSource* upgrade = nullptr;
  engine::AudioSource* clickButton = nullptr;
  std::vector<engine::AudioSource*> comboAudioSources;  // by combo count

  // Plays `source` when sound effects are on.
  void PlaySound(engine::AudioSource* source);
  // Plays `source` whatever the flags say.
  void PlayMusic(engine::AudioSource* source);
  // Starts the background music unless it is running (muted when music is off); stops it.
  void StartMusic();
  void StopMusic();
  void MuteMusic();
  void SetMusic(bool canPlay);
  void PlayComboSound();
  void PlaySelectedSound() { PlaySound(dragEnd); }
  void PlayVictorySound();
  // A button's click.
  void PlayClickSound() { PlaySound(clickButton); }
  // Every button and toggle of the scene `sceneObject` belongs to clicks with this manager's click
  // (while sounds are on), until that object goes.
  static void HearClicksIn(const engine::Object* sceneObject);

  static void Describe(engine::Fields<AudioManager>& f) { f.Method("PlayClickSound", &AudioManager::PlayClickSound); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::AudioSource* MakeSource(const char* name, const char* clipPath);
};

}  // namespace Audio
