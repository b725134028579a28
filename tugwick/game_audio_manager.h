// The Tugwick sound players: a looping theme and overlapping short sounds over a ring of sound
// sources that grows when all are busy; music and sounds follow the stored switches.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/fields.h"

namespace Tugwick {

class SoundPlayer : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> theme;
  std::vector<engine::Handle<engine::AudioSource>> sounds;
  int32_t initSoundCount = 4;
  int32_t lastPlayIndex = 0;

  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  void PlayTheme(const std::shared_ptr<engine::AudioClip>& clip);
  void StopTheme();
  void PauseTheme();
  virtual bool CanPlaySound();
  virtual bool CanPlayMusic();

 protected:
  // Makes the ring and the theme player (once, by the instance).
  void CreatePlayers();
  engine::AudioSource* NewSource(const char* name);
};

}  // namespace Tugwick

class GameAudioManager : public Tugwick::SoundPlayer {
 public:
  std::shared_ptr<engine::AudioClip> Theme_universe_full, Rotate_whoosh, LeveL_win, LeveL_Loss, Jelly_pop,
      Error_pitch, CliCk;

  static GameAudioManager* Instance();

  void PlayTheme_universe_full() { PlayTheme(Theme_universe_full); }
  void PlayRotate_whoosh() { PlaySound(Rotate_whoosh); }
  void PlayLeveL_win() { PlaySound(LeveL_win); }
  void PlayLeveL_Loss() { PlaySound(LeveL_Loss); }
  void PlayJelly_pop() { PlaySound(Jelly_pop); }
  void PlayError_pitch() { PlaySound(Error_pitch); }
  void PlayCliCk() { PlaySound(CliCk); }

  static void Describe(engine::Fields<GameAudioManager>& f);

 protected:
  void Awake() override;
};
