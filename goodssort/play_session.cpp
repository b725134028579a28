/*
 * Steers the game from outside a level through the game's own singletons. StartAt sets up and
 * loads the first level, Tables is then asked until it stops answering Loading, and GiveUp moves
 * the current level on without loading a scene, which is left to LoadNextAttempt.
 */
#include "goodssort/play_session.h"

#include "engine/scene/world.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/load_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/total_scene_manager.h"

namespace GoodsSort {

void PlaySession::StartAt(engine::World& world, int level) {
  RegisterGoodsSortTypes();
  GamePlay::Player::WriteInt("level", level);
  world.LoadScene("Level");
}

TablesState PlaySession::Tables(std::string& error) {
  if (GamePlay::LoadManager::Instance() && GamePlay::LoadManager::Instance()->isLoaded) return TablesState::Loaded;
  auto* dm = PlatformSDK::DataManager::Instance();
  if (!dm) {  // the level scene did not build (the world went back), so nothing loads them
    error = "the level scene has no data manager";
    return TablesState::Failed;
  }
  if (!dm->loadError.empty()) {
    error = dm->loadError;
    return TablesState::Failed;
  }
  return TablesState::Loading;
}

void PlaySession::LoadNextAttempt() {
  // Lives are topped up only when none is left; a player with one or more keeps that number.
  if (auto* p = GamePlay::Player::Instance(); p && p->health < 1) p->AddHealth(GamePlay::Player::healthMax);
  if (auto* sm = SceneLoad::TotalSceneManager::Instance()) sm->LoadLevel();
}

void PlaySession::GiveUp(int level) {
  if (auto* p = GamePlay::Player::Instance()) {
    // Giving up level 7 makes 8 the current level.
    p->currentLevel = level + 1;
    p->SetAllData();
  }
}

}  // namespace GoodsSort
