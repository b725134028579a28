// The rising note series: every successful tap plays the next note, a failure starts it again.
#pragma once

#include <cstdint>

#include "tugwick/game_audio_manager.h"

namespace Tugwick {

class GlokenAudioManager : public SoundPlayer {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  uint32_t index = 0;

  static GlokenAudioManager* Instance();
  void Play();
  void ResetIndex() { index = 0; }

  static void Describe(engine::Fields<GlokenAudioManager>& f);

 protected:
  void Awake() override;
};

}  // namespace Tugwick
