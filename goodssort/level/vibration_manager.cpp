/*
 * Keeps the vibration switch alive across scene loads, and plays a light haptic for a clear unless
 * an existing switch is off.
 */
#include "goodssort/level/vibration_manager.h"

#include "engine/platform/haptics.h"
#include "engine/scene/world.h"

namespace GamePlay::Vibration {
void VibrationManager::Awake() {
  if (ClaimSingleton()) engine::DontDestroyOnLoad(gameObject());
}
}  // namespace GamePlay::Vibration

namespace GoodsSort {

void VibrateOnClear() {
  auto* v = GamePlay::Vibration::VibrationManager::Instance();
  if (v && !v->canVibrate) return;
  engine::Haptics::Play(engine::HapticType::LightImpact);
}

}  // namespace GoodsSort
