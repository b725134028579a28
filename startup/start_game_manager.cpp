/*
 * Waits for the region answer and, outside blocked regions, for the remote switches before asking
 * the platform for a login.
 */
#include "startup/start_game_manager.h"

#include "ads/platform_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_instance.h"
#include "resources/city_block_config.h"
#include "resources/driving_remote_game_config.h"

namespace Game {

namespace {
void Login() {
  if (auto* platform = PlatformManager::Instance()) platform->LoginGame();
}
}  // namespace

void StartGameManager::Start() {
  // LoginIE may still be waiting when the next scene loads, so its object must outlive this one.
  engine::DontDestroyOnLoad(gameObject());
  StartCoroutine(LoginIE());
}

engine::Routine StartGameManager::LoginIE() {
  co_await engine::WaitForInstance<CityBlockConfig>();
  if (CityBlockConfig::Instance()->cityBlock) {
    Login();
    engine::Log::Info("cityBlock登录游戏");
    // Ending here keeps the switches from causing a second login.
    co_return;
  }
  co_await engine::WaitForInstance<DrivingRemoteGameConfig>();
  if (DrivingRemoteGameConfig::Instance()->isLogin) {
    Login();
    engine::Log::Info("正常登录游戏");
  }
}

}  // namespace Game
