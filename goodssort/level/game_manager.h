// The matching rule and what follows a match: the removal animation, stars, the combo label, the
// progress and star read-outs, the reveal of a shelf's back row, and the end of a level.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/mono_singleton.h"

namespace GamePlay {
class Container;
class Good;
}  // namespace GamePlay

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
  // Grows the label to 0.8 in 0.5 s, fades it out in 0.3 s and destroys it.
  engine::Routine ComboIE(engine::GameObject* label);
  void SetProgress(int goodCleared);
  void SetStar();
  void SetLevel();
  void SetAllUI();
  void ShowUnlockGoods();
  // A level pass unlocked the goods set of `level`: appends its templates, shows the unlock panel
  // and the six new goods.
  void HandleNewGoodsUnlocked(int level);
  // The goods cleared or the stars changed outside a clear (a hint): the read-out, the shelves
  // emptied (half a second later) and the level's end.
  void HandleLevelProgressChange();
  engine::Routine CheckAllContainerIE();

  static void Describe(engine::Fields<GameManager>& f);

 protected:
  void Awake() override { ClaimSingleton(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The collect effect at `worldPos` and the stars flying from `screenPos` to the star counter.
  void FlyStars(engine::Vector3 worldPos, engine::Vector3 screenPos);
  int comboBeforeClear_ = 0;
};
