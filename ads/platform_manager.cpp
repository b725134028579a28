#include "ads/platform_manager.h"

#include "engine/platform/device.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/platform/host.h"
#include "resources/city_block_config.h"
#include "resources/driving_remote_game_config.h"

void PlatformManager::Describe(engine::Fields<PlatformManager>& f) {
  f.Method("loadRemoteGameConfig", &PlatformManager::loadRemoteGameConfig);
}

bool PlatformManager::HasHost() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

void PlatformManager::GameSetup() {
  engine::DontDestroyOnLoad(gameObject());
  _noAds = false;
  loadRemoteGameConfig();
  GameStartInit();
}

void PlatformManager::GameStartInit() {
  // The ad player (SDKListener with the host's ad bridge) and the host's ad SDK start-up are
  // installed here by the ads module.
  adInitState = false;
}

void PlatformManager::loadRemoteGameConfig() {
  DrivingRemoteGameConfig::LoadConfig();
  CityBlockConfig::LoadConfig();
}

void PlatformManager::LoginGame() {
  if (HasHost()) engine::HostBridge::Call("doLogin");
}

void PlatformManager::ShowAgreeView() {
  if (HasHost()) engine::HostBridge::Call("showAgreedmentView");
}
