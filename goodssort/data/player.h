// What the game remembers about the player (gold, stars, lives, props, level, unlock progress) in
// the preference store, and the counters of the level in play. Its parent object survives scene
// loads, so one Player serves the menu and every level.
#pragma once

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "framework/mono_singleton.h"

namespace GamePlay {

class Player : public Utilities::MonoSingleton<Player> {
 public:
  static constexpr std::array<int, 17> kUnlockLevel{2,  5,  10, 15, 20, 25,  30,  35, 40,
                                                    45, 50, 60, 70, 90, 110, 130, 150};
  static constexpr int healthMax = 5;

  // Stored.
  int goldAmount = 1000;
  int starAmount = 0;
  int health = 5;
  int currentLevel = 1;
  int hintAmount = 1;
  int frozenAmount = 1;
  int magicWandAmount = 1;
  int refreshAmount = 1;
  int productUnlockProgress = 0;
  int unlockIndex = 0;
  int unlockDistance = 2;
  // Not stored: the level in play.
  int levelGoodCleared = 0;
  int levelStar = 0;
  int continueGoodAmount = 0;
  int currentLevelSeconds = 100;
  std::string shelvePath;
  std::array<int, 17> unlockLevel = kUnlockLevel;

  void InitData();
  void SetAllData();
  void SetStar();
  void SetHealth();
  void AddGold(int num);
  void AddHint(int num);
  void AddFrozen(int num);
  void AddMagic(int num);
  void AddRefresh(int num);
  void AddHealth(int num);
  void RestoreHealth(int num);
  void HandleLevelPass();
  void HandleHint(int starAmount);
  void HandleFrozen(float time);

  // A stored integer, `def` when absent; one of another type is logged (naming the key) and gives `def`.
  static int ReadInt(const std::string& key, int def);
  static void WriteInt(const std::string& key, int v);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace GamePlay
