#include "tugwick/level/gloken_audio_manager.h"

#include "engine/platform/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tugwick/data/instance.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"

namespace Tugwick {

GlokenAudioManager* GlokenAudioManager::Instance() { return InstanceOf<GlokenAudioManager>(); }

void GlokenAudioManager::Awake() {
  if (!ClaimInstance(this)) return;
  AudioManager::Awake();
  engine::DontDestroyOnLoad(gameObject());
}

bool GlokenAudioManager::CanPlayMusic() { return MusicOn(); }
bool GlokenAudioManager::CanPlaySound() { return SoundOn(); }

void GlokenAudioManager::Play() {
  if (!clips.empty()) PlaySound(clips[index % clips.size()]);
  index += 1;
}

void GlokenAudioManager::Describe(engine::Fields<GlokenAudioManager>& f) {
  f.Field("clips", &GlokenAudioManager::clips);
}

}  // namespace Tugwick
