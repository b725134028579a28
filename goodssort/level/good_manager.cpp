/*
 * Assembles the list of good templates for the player's level and drives the loading of the data
 * tables. Start fixes the order of the tiers, then Init waits for the data manager, loads, lets
 * TestInit append the unlocked tiers, and passes the load result on to LoadManager.
 */
#include "goodssort/level/good_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world_instance.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/load_manager.h"
#include "goodssort/data/player.h"

namespace GamePlay {

void GoodManager::Describe(engine::Fields<GoodManager>& f) {
  f.Field("goodPrefabs", &GoodManager::goodPrefabs)
      .Field("goodPrefabs2", &GoodManager::goodPrefabs2)
      .Field("goodPrefabs5", &GoodManager::goodPrefabs5)
      .Field("goodPrefabs10", &GoodManager::goodPrefabs10)
      .Field("goodPrefabs15", &GoodManager::goodPrefabs15)
      .Field("goodPrefabs20", &GoodManager::goodPrefabs20)
      .Field("goodPrefabs25", &GoodManager::goodPrefabs25)
      .Field("goodPrefabs30", &GoodManager::goodPrefabs30)
      .Field("goodPrefabs35", &GoodManager::goodPrefabs35)
      .Field("goodPrefabs40", &GoodManager::goodPrefabs40)
      .Field("goodPrefabs45", &GoodManager::goodPrefabs45)
      .Field("goodPrefabs50", &GoodManager::goodPrefabs50)
      .Field("goodPrefabs60", &GoodManager::goodPrefabs60)
      .Field("goodPrefabs70", &GoodManager::goodPrefabs70)
      .Field("goodPrefabs90", &GoodManager::goodPrefabs90)
      .Field("goodPrefabs110", &GoodManager::goodPrefabs110)
      .Field("goodPrefabs130", &GoodManager::goodPrefabs130)
      .Field("goodPrefabs150", &GoodManager::goodPrefabs150);
}

void GoodManager::Start() {
  // Runs once, and only on the instance that holds the singleton, so a second copy starts no
  // second load.
  if (started_ || !(Instance() == this)) return;
  started_ = true;
  // Entry k here belongs to entry k of Player::kUnlockLevel. Reordering one without the other
  // unlocks the wrong tier.
  goods = {&goodPrefabs2,  &goodPrefabs5,  &goodPrefabs10,  &goodPrefabs15,  &goodPrefabs20, &goodPrefabs25,
           &goodPrefabs30, &goodPrefabs35, &goodPrefabs40,  &goodPrefabs45,  &goodPrefabs50, &goodPrefabs60,
           &goodPrefabs70, &goodPrefabs90, &goodPrefabs110, &goodPrefabs130, &goodPrefabs150};
  StartCoroutine(Init());
}

engine::Routine GoodManager::Init() {
  co_await engine::WaitForInstance<PlatformSDK::DataManager>();
  co_await PlatformSDK::DataManager::Instance()->LoadDataIE();
  co_await TestInit();
  auto* lm = LoadManager::Instance();
  auto* dm = PlatformSDK::DataManager::Instance();  // looked up again: the load took frames
  if (lm && dm) lm->isLoaded = dm->isLoadFinished;
}

// Appends tiers while their unlock level is strictly below the current one: at level 5 a tier
// scheduled for 5 is still left out. The loop ends at the first tier that fails, so it relies on
// an ascending schedule. The append order also fixes the type numbers.
engine::Routine GoodManager::TestInit() {
  const auto& schedule = Player::kUnlockLevel;
  int current = Player::Instance() ? Player::Instance()->currentLevel : 1;
  for (size_t k = 0; k < schedule.size() && k < goods.size() && schedule[k] < current; ++k)
    goodPrefabs.insert(goodPrefabs.end(), goods[k]->begin(), goods[k]->end());
  co_await engine::NextFrame();
}

engine::GameObject* GoodManager::TemplateOf(Data::GoodType t) const {
  // Types count from 1: type 1 is entry 0. A type below 1 or past the end of the list gives null.
  int i = static_cast<int>(t) - 1;
  if (i < 0 || i >= static_cast<int>(goodPrefabs.size())) return nullptr;
  return goodPrefabs[static_cast<size_t>(i)].get();
}

}  // namespace GamePlay
