// Builds a level each time the level scene loads: reads the level's row, places the shelf layout,
// chooses the good types, deals the goods to the shelves as layers (empty front slots, planted
// pair rows whose third goods follow early, pending thirds kept out of deep layers), deals the
// leftovers, and brings every first layer forward.
#pragma once

#include <random>
#include <vector>

#include "ads/adid.h"
#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "framework/mono_singleton.h"
#include "goodssort/data/good_data.h"

namespace GamePlay {
class Container;
}

namespace Level {

using Data::GoodDataRef;
using Data::GoodType;

class LevelManager : public Utilities::MonoSingleton<LevelManager> {
 public:
  static constexpr int danTuiGoodMax = 4;

  int totalGoodGroupAmount = 0;
  int containerAmount = 0;
  std::vector<GoodDataRef> startDataReadOnlyList;
  std::vector<int> goodNumList;
  int goodNumListIndex = 0;
  std::vector<GoodDataRef> startDataList;  // the pool
  std::vector<GoodType> startDataTypes;
  std::vector<Data::GoodDataList> generatedDataListList;
  std::vector<engine::Handle<GamePlay::Container>> containers;
  int startEmptySlotCount = 0;
  int emptyGoodGenerated = 0;
  float startTwoTypeRate = 0;
  int startTwoTypeAmount = 0;
  int twoSameGeneratedAmount = 0;
  std::vector<GoodType> startOneGoodList;  // pending types
  int totalGoodAmounts = 0;
  bool isInitData = false;
  bool isLevelInited = false;
  std::vector<int> danTuiIndexs;
  std::vector<int> normalIndexs;
  engine::Handle<engine::GameObject> trailPrefab;
  engine::Handle<engine::GameObject> trailAnimPrefab;

  engine::Routine InitCo();
  void SetData(int level);
  void Init();
  // Steps of Init from finding the shelves to the leftovers: the goods are dealt as layers.
  void DealLevel();
  std::vector<int> AvgNum(int number, int numGroups);
  void GenerateStartGoods();
  void GenerateLevel();
  void GenerateOneContainer(int num);
  void GenerateDantuiContainer(int num);
  void GenerateLeftBugfix();

  static GoodDataRef GenerateEmptyGoodData();
  std::vector<int> RandomChoose(int min, int max, int pick);
  template <class T>
  std::vector<T> RandomChoose(std::vector<T>& list, int pick);
  template <class T>
  std::vector<T> Choose(std::vector<T>& list, int pick);
  std::vector<GoodDataRef> RandomChooseGoodDatas(std::vector<GoodDataRef>& list, int pick,
                                                 const std::vector<GoodType>& excludeTypeList);
  std::vector<GoodDataRef> RandomChooseSameGood(std::vector<GoodDataRef>& list, int pick);
  std::vector<GoodDataRef> FindOneGoodData();
  void GenerateOne(std::vector<GoodDataRef>& goodList, const GoodDataRef& oneGoodData);
  void GenerateTwoSameGoodAndOne(std::vector<GoodDataRef>& list, std::vector<GoodDataRef>& remainList);

  std::vector<GamePlay::Container*> ContainerList() const;
  // The number of good templates types are drawn from (the working template list).
  int TemplateCount() const;
  // Replaces the template count (tests deal without a good manager); -1 reads the good manager.
  int templateCountOverride = -1;

  static void Describe(engine::Fields<LevelManager>& f) {
    f.Field("startEmptySlotCount", &LevelManager::startEmptySlotCount)
        .Field("trailPrefab", &LevelManager::trailPrefab)
        .Field("trailAnimPrefab", &LevelManager::trailAnimPrefab);
  }

 protected:
  void Awake() override;

 private:
  GoodDataRef TakeFirstOfType(std::vector<GoodDataRef>& list, GoodType t);
  void RemoveFromPool(const GoodDataRef& d);
  void RemoveFirstPending(GoodType t);
  // A good of the pool that completes a pending pair, trying the newest pending type first; a
  // pending type with no good left in the pool stops being pending. Null when none is left. The
  // good stays in the pool and its type pending: the caller takes both.
  GoodDataRef FindPendingPartner();
};

template <class T>
std::vector<T> LevelManager::RandomChoose(std::vector<T>& list, int pick) {
  return PlatformSDK::ADID::RandomChoose(list, pick);
}
template <class T>
std::vector<T> LevelManager::Choose(std::vector<T>& list, int pick) {
  std::vector<T> out;
  while (!list.empty() && static_cast<int>(out.size()) < pick) {
    out.push_back(list.front());
    list.erase(list.begin());
  }
  return out;
}

}  // namespace Level
