// The matching rule and what follows a match: the removal animation, stars, the combo label, the
// progress and star read-outs, the reveal of a shelf's back row, and the end of a level.
#pragma once

#include <vector>

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "framework/mono_singleton.h"

namespace GamePlay { class Container; class Good; }

class GameManager : public Utilities::MonoSingleton<GameManager> {
 public:
  engine::Handle<engine::GameObject> collectEffect;
  int generateStarAmount = 3;
  static constexpr float goodAnimYOffset = 0.5f;
  engine::Handle<engine::GameObject> starPrefab;
  engine::Handle<engine::GameObject> goodUnlock;
  std::vector<engine::Handle<engine::GameObject>> comboPrefabs;
  engine::Handle<engine::Transform> combosParent;
  // The combo label chosen by the last clear that showed one (-1: none yet); for the level screen.
  int lastComboLabel = -1;

  bool CheckContainerRemove(GamePlay::Container* container);
  void ClearContainer(GamePlay::Container* container);
  void CollectAnimIE(GamePlay::Good* good);
  engine::Routine MergeAnim(GamePlay::Good* good, float animTime);
  void ShowPreservedGoodBehind(GamePlay::Container* parentContainer);
  void CheckAllContainer(const std::vector<GamePlay::Container*>& list);
  void CheckAllContainer2(const std::vector<GamePlay::Container*>& list);
  void CheckNextLevel();
  void GoNextLevel();
  void GenerateStar(GamePlay::Good* good);
  void GenerateStar(engine::Vector3 screenPos);
  engine::Routine SetStarIE(float time);
  void GenerateCombo(engine::Vector3 goodPos);
  void SetProgress(int goodCleared);
  void SetStar();
  void SetLevel();
  void SetAllUI();
  void ShowUnlockGoods();

  static void Describe(engine::Fields<GameManager>& f);

 protected:
  void Awake() override { ClaimSingleton(); }

 private:
  int comboBeforeClear_ = 0;
};

namespace UI {

// The combo count and its time window: each clear inside the window of the last one counts up and
// is worth one star more; each further window is 5% shorter.
class ComboManager : public Utilities::MonoSingleton<ComboManager> {
 public:
  float comboTime = 0;
  int comboAmount = 0;
  float timer = 0;
  bool isTiming = false;
  float baseComboTime = 12;
  float timerRate = 0.95f;

  void StartTimer();
  void HandleTimer(float timeForCombo);
  void StopTimer();

  static void Describe(engine::Fields<ComboManager>& f) {
    f.Field("baseComboTime", &ComboManager::baseComboTime).Field("timerRate", &ComboManager::timerRate);
  }

 protected:
  void Awake() override { ClaimSingleton(); }
  void Update() override;
};

}  // namespace UI
