#include "tugwick/level/vibration_manager.h"

#include "engine/platform/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "tugwick/level/game_config_holder.h"

namespace Tugwick {

VibrationManager* VibrationManager::Instance() { return engine::WorldInstance<VibrationManager>::Get(); }

void VibrationManager::Awake() {
  if (engine::WorldInstance<VibrationManager>::Claim(this)) engine::DontDestroyOnLoad(gameObject());
}

void VibrationManager::TryPlayLight() {
  GameConfigHolder* c = GameConfigHolder::Instance();
  bool on = !c || c->Vibration();
  if (on && CanPlayVibrationAndUpdateLastTimeWhenRetTrue()) engine::Haptics::Play(engine::HapticType::LightImpact);
}

bool VibrationManager::CanPlayVibrationAndUpdateLastTimeWhenRetTrue() {
  engine::WallTime now = engine::World::Current().clock().WallNow();
  if (lastVibration != engine::WallTime::min() &&
      now - lastVibration < std::chrono::duration<double>(VIBRATION_INTERVAL))
    return false;
  lastVibration = now;
  return true;
}

}  // namespace Tugwick
