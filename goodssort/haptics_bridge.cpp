/*
 * Keeps the vibration switch across scene loads and counts light vibrations in a per-world record,
 * so separate worlds do not share a count.
 */
#include "goodssort/haptics_bridge.h"

#include "engine/world.h"

namespace GamePlay::Vibration {
void VibrationManager::Awake() {
  if (ClaimSingleton()) engine::DontDestroyOnLoad(gameObject());
}
}  // namespace GamePlay::Vibration

namespace GoodsSort {

namespace {
struct HapticRecord { int light = 0; };
}  // namespace

void VibrateOnClear() {
  auto* v = GamePlay::Vibration::VibrationManager::Instance();
  // Without a manager the vibration still counts.
  if (v && !v->canVibrate) return;
  ++engine::World::Current().Local<HapticRecord>().light;
}

int LightVibrationCount() { return engine::World::Current().Local<HapticRecord>().light; }

}  // namespace GoodsSort
