// The rising note series: every successful tap plays the next note, a failure starts it again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/fields.h"
#include "framework/audio_manager.h"

namespace Tugwick {

class GlokenAudioManager : public GameExtension::AudioManager {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  uint32_t index = 0;

  static GlokenAudioManager* Instance();
  void Play();
  void ResetIndex() { index = 0; }
  bool CanPlayMusic() override;
  bool CanPlaySound() override;

  static void Describe(engine::Fields<GlokenAudioManager>& f);

 protected:
  void Awake() override;
};

}  // namespace Tugwick
