/*
 * Switches scenes by name, and before a level scene loads clears the pause flag of the clocks and
 * prepares the player's per-attempt counters. TimeManager, Player and AudioManager are looked up
 * through their singletons and skipped when absent, so the scene load itself goes ahead without
 * them.
 */
#include "goodssort/level/total_scene_manager.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/time_manager.h"

namespace SceneLoad {

using GamePlay::Player;

void TotalSceneManager::Awake() {
  if (ClaimSingleton()) engine::DontDestroyOnLoad(gameObject());
}

void TotalSceneManager::LoadLevel() {
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) tm->isPause = false;
  if (Player* p = Player::Instance()) {
    p->levelStar = 0;
    p->levelGoodCleared = 0;
    p->continueGoodAmount = 0;
  }
  if (auto* am = Audio::AudioManager::Instance()) am->StartMusic();
  engine::SceneManager::LoadScene("Level");
}

void TotalSceneManager::LoadLevelContinue() {
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) tm->isPause = false;
  // Hands the goods cleared so far to the next attempt: with 12 cleared, continueGoodAmount
  // becomes 12. Unlike LoadLevel, this leaves levelStar and levelGoodCleared as they are.
  if (Player* p = Player::Instance()) p->continueGoodAmount = p->levelGoodCleared;
  if (auto* am = Audio::AudioManager::Instance()) am->StartMusic();
  engine::SceneManager::LoadScene("Level");
}

void TotalSceneManager::LoadMain() {
  if (auto* am = Audio::AudioManager::Instance()) am->StopMusic();
  engine::SceneManager::LoadScene("Main");
}

void TotalSceneManager::LoadScene(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

}  // namespace SceneLoad
