/*
 * Plays a list of clips one after another, one per call, and wraps round at the end. One instance
 * is kept across scene loads.
 */
#include "tugwick/level/gloken_audio_manager.h"

#include "engine/platform/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"

namespace Tugwick {

GlokenAudioManager* GlokenAudioManager::Instance() { return engine::WorldInstance<GlokenAudioManager>::Get(); }

void GlokenAudioManager::Awake() {
  // An instance that fails the claim stops here, before the base set-up and before it is kept.
  if (!engine::WorldInstance<GlokenAudioManager>::Claim(this)) return;
  AudioManager::Awake();
  engine::DontDestroyOnLoad(gameObject());
}

bool GlokenAudioManager::CanPlayMusic() { return MusicOn(); }
bool GlokenAudioManager::CanPlaySound() { return SoundOn(); }

void GlokenAudioManager::Play() {
  // The emptiness test also guards the modulo against zero. With 3 clips, index 3 plays clip 0
  // again.
  if (!clips.empty()) PlaySound(clips[index % clips.size()]);
  index += 1;
}

void GlokenAudioManager::Describe(engine::Fields<GlokenAudioManager>& f) {
  f.Field("clips", &GlokenAudioManager::clips);
}

}  // namespace Tugwick
