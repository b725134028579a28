// The Tugwick game's persistent sound manager: its clips, and music and sounds that follow the
// stored switches.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/fields.h"
#include "framework/audio_manager.h"

namespace Tugwick {
// The stored music and sound switches (on when no holder is there).
bool MusicOn();
bool SoundOn();
}  // namespace Tugwick

class GameAudioManager : public GameExtension::AudioManager {
 public:
  std::shared_ptr<engine::AudioClip> Theme_universe_full, Rotate_whoosh, LeveL_win, LeveL_Loss, Jelly_pop, Error_pitch,
      CliCk;

  static GameAudioManager* Instance();

  void PlayTheme_universe_full() { PlayTheme(Theme_universe_full); }
  void PlayRotate_whoosh() { PlaySound(Rotate_whoosh); }
  void PlayLeveL_win() { PlaySound(LeveL_win); }
  void PlayLeveL_Loss() { PlaySound(LeveL_Loss); }
  void PlayJelly_pop() { PlaySound(Jelly_pop); }
  void PlayError_pitch() { PlaySound(Error_pitch); }
  void PlayCliCk() { PlaySound(CliCk); }
  // Every button and toggle of the scene `sceneObject` belongs to clicks with CliCk (while sounds
  // are on), until that object goes.
  static void HearClicksIn(const engine::Object* sceneObject);
  bool CanPlayMusic() override;
  bool CanPlaySound() override;

  static void Describe(engine::Fields<GameAudioManager>& f);

 protected:
  void Awake() override;
};
