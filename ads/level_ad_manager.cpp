/*
 * Adds up frame time and asks PlatformManager for a level ad when the sum reaches the configured
 * interval.
 */
#include "ads/level_ad_manager.h"

#include "ads/platform_manager.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "resources/driving_remote_game_config.h"

namespace PlatformSDK {

namespace {
constexpr float QUALIFIES_AT_ONCE = 9999;
}

void LevelADManager::ResetAdTimer() { timeCounter = QUALIFIES_AT_ONCE; }

void LevelADManager::Start() { ResetAdTimer(); }

void LevelADManager::Update() {
  timeCounter += engine::Time::deltaTime();
  const DrivingRemoteGameConfig* config = DrivingRemoteGameConfig::Instance();
  if (!config || timeCounter < config->levelInterInterval) return;
  engine::Log::Info("计时器显示ad");
  // Cleared whether or not the ad is then allowed: with an interval of 60, a refused request is
  // tried again 60 seconds later.
  timeCounter = 0;
  if (PlatformManager* platform = PlatformManager::Instance()) platform->ShowLevelNative();
}

}  // namespace PlatformSDK
