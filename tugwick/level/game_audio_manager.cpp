/*
 * Keeps one sound manager alive across scenes and makes its playback follow the stored switches.
 * Awake claims the single instance before any other set-up. CanPlayMusic and CanPlaySound ask the
 * config holder afresh on each call, while HearClicksIn routes a scene's clicks to whichever
 * instance exists at that moment.
 */
#include "tugwick/level/game_audio_manager.h"

#include "engine/platform/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "engine/ui/ui.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/gloken_audio_manager.h"
#include "tugwick/level/vibration_manager.h"

namespace Tugwick {

bool MusicOn() {
  GameConfigHolder* c = GameConfigHolder::Instance();
  return !c || c->Music();
}
bool SoundOn() {
  GameConfigHolder* c = GameConfigHolder::Instance();
  return !c || c->Sound();
}

}  // namespace Tugwick

GameAudioManager* GameAudioManager::Instance() { return engine::WorldInstance<GameAudioManager>::Get(); }

void GameAudioManager::Awake() {
  // A copy that fails the claim stops here, so it neither persists across scenes nor runs the base
  // set-up.
  if (!engine::WorldInstance<GameAudioManager>::Claim(this)) return;
  engine::DontDestroyOnLoad(gameObject());
  AudioManager::Awake();
}

void GameAudioManager::HearClicksIn(const engine::Object* sceneObject) {
  engine::World::Current().System<engine::UISystem>().SetClickSound(sceneObject, [] {
    // Instance is looked up at click time, not captured, so clicks are silent when the manager is
    // gone.
    if (GameAudioManager* audio = Instance()) audio->PlayCliCk();
  });
}

bool GameAudioManager::CanPlayMusic() { return Tugwick::MusicOn(); }
bool GameAudioManager::CanPlaySound() { return Tugwick::SoundOn(); }

void GameAudioManager::Describe(engine::Fields<GameAudioManager>& f) {
  f.Field("Theme_universe_full", &GameAudioManager::Theme_universe_full)
      .Field("Rotate_whoosh", &GameAudioManager::Rotate_whoosh)
      .Field("LeveL_win", &GameAudioManager::LeveL_win)
      .Field("LeveL_Loss", &GameAudioManager::LeveL_Loss)
      .Field("Jelly_pop", &GameAudioManager::Jelly_pop)
      .Field("Error_pitch", &GameAudioManager::Error_pitch)
      .Field("CliCk", &GameAudioManager::CliCk);
}
