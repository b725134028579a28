/*
 * Holds the player's counters in fields and mirrors them to the preference store. Awake fills the
 * fields through InitData; the Add methods and RestoreHealth write their one value at once, and
 * those for gold and health then raise an event for listeners. While the object is enabled, hub
 * events drive the handlers, which change fields only: unlock progress made in HandleLevelPass
 * reaches the store when SetAllData runs.
 */
#include "goodssort/data/player.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "framework/pref_data.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/u_event_handler.h"

namespace GamePlay {

using Utilities::UEventHandler;

// Each call reads the store afresh (a short-lived wrapper): the fields here are the cache.
int Player::ReadInt(const std::string& key, int def) { return GameExtension::PrefInt(key, def).LoadValue(); }

void Player::WriteInt(const std::string& key, int v) { GameExtension::PrefInt(key).SetValue(v); }

void Player::Awake() {
  // A duplicate stops here, so it neither survives scene loads nor reads the store.
  if (!ClaimSingleton()) return;
  engine::Transform* parent = transform()->parent();
  engine::DontDestroyOnLoad(parent ? parent->gameObject() : gameObject());
  InitData();
}

void Player::OnEnable() {
  UEventHandler::HintClearGood().Add(this, &Player::HandleHint);
  UEventHandler::FrozenTime().Add(this, &Player::HandleFrozen);
  UEventHandler::LevelPass().Add(this, &Player::HandleLevelPass);
}

// Mirrors OnEnable pair by pair; a handler added there and not removed here would still be called
// while the object is inactive.
void Player::OnDisable() {
  UEventHandler::HintClearGood().Remove(this, &Player::HandleHint);
  UEventHandler::FrozenTime().Remove(this, &Player::HandleFrozen);
  UEventHandler::LevelPass().Remove(this, &Player::HandleLevelPass);
}

void Player::InitData() {
  goldAmount = ReadInt("goldAmount", 1000);
  starAmount = ReadInt("star", 0);
  health = ReadInt("health", 5);
  currentLevel = ReadInt("level", 1);
  hintAmount = ReadInt("hintAmount", 1);
  frozenAmount = ReadInt("frozenAmount", 1);
  magicWandAmount = ReadInt("magicWandAmount", 1);
  refreshAmount = ReadInt("refreshAmount", 1);
  productUnlockProgress = ReadInt("productUnlockProgress", 0);
  // HandleLevelPass uses this value as an index into unlockLevel, so a stored number outside 0-16
  // is pulled into range before it can reach the array.
  unlockIndex = std::clamp(ReadInt("unlockIndex", 0), 0, static_cast<int>(unlockLevel.size()) - 1);
  unlockDistance = ReadInt("unlockDistance", 2);
}

void Player::SetAllData() {
  WriteInt("goldAmount", goldAmount);
  WriteInt("star", starAmount);
  WriteInt("health", health);
  WriteInt("level", currentLevel);
  WriteInt("hintAmount", hintAmount);
  WriteInt("frozenAmount", frozenAmount);
  WriteInt("magicWandAmount", magicWandAmount);
  WriteInt("refreshAmount", refreshAmount);
  WriteInt("productUnlockProgress", productUnlockProgress);
  WriteInt("unlockIndex", unlockIndex);
  WriteInt("unlockDistance", unlockDistance);
  auto* dm = PlatformSDK::DataManager::Instance();
  // Without a level table levelCount() is 0, so the reset of "randomLevel" also happens then for a
  // positive level.
  if (dm && dm->levelCount() < currentLevel) WriteInt("randomLevel", -1);
}

void Player::SetStar() { WriteInt("star", starAmount); }
void Player::SetHealth() { WriteInt("health", health); }

void Player::AddGold(int num) {
  goldAmount += num;
  WriteInt("goldAmount", goldAmount);
  UEventHandler::OnGoldChange();
}
void Player::AddHint(int num) {
  hintAmount += num;
  WriteInt("hintAmount", hintAmount);
}
void Player::AddFrozen(int num) {
  frozenAmount += num;
  WriteInt("frozenAmount", frozenAmount);
}
void Player::AddMagic(int num) {
  magicWandAmount += num;
  WriteInt("magicWandAmount", magicWandAmount);
}
void Player::AddRefresh(int num) {
  refreshAmount += num;
  WriteInt("refreshAmount", refreshAmount);
}

void Player::AddHealth(int num) {
  health = std::max(0, health + num);
  // Taking one life from 5 leaves 4 and raises this event; going from 4 to 3 does not, so a
  // countdown already running is not restarted.
  if (num < 0 && health == healthMax - 1) UEventHandler::OnLifeSpentFromFull();
  WriteInt("health", health);
  UEventHandler::OnHealthChange();
}

void Player::RestoreHealth(int num) {
  // AddHealth has no upper limit, so this return also keeps lives above healthMax from being cut
  // back. Below it, 4 plus 3 gives 5.
  if (health >= healthMax) return;
  health = std::min(healthMax, health + num);
  WriteInt("health", health);
  UEventHandler::OnHealthChange();
}

void Player::HandleLevelPass() {
  ++productUnlockProgress;
  if (productUnlockProgress < unlockDistance) return;
  int unlockedLevel = unlockLevel[static_cast<size_t>(unlockIndex)];
  productUnlockProgress = 0;
  unlockIndex = std::min(unlockIndex + 1, static_cast<int>(unlockLevel.size()) - 1);
  // The index is at least 1 after the step above, so index - 1 is valid. From the defaults, two
  // passes unlock level 2, the index becomes 1 and the next distance is 5 - 2 = 3. At the last
  // index the distance stays 150 - 130 = 20.
  unlockDistance = unlockLevel[static_cast<size_t>(unlockIndex)] - unlockLevel[static_cast<size_t>(unlockIndex - 1)];
  UEventHandler::OnNewGoodsUnlocked(unlockedLevel);  // the level appends the new goods and shows them
}

void Player::HandleHint(int stars) {
  // One cleared group is three goods. Both counters change before the event is raised, so its
  // listeners read the new totals.
  levelGoodCleared += 3;
  levelStar += stars;
  UEventHandler::OnLevelProgressChange();  // the level shows it, reveals emptied shelves and checks its end
}

void Player::HandleFrozen(float) {}

}  // namespace GamePlay
