/*
 * Builds a level: picks its table row, puts up the shelves and deals goods onto them in layers.
 * InitCo waits for the tables and calls SetData before Init, because Init reads the group count
 * and shelf path stored there. DealLevel sorts the shelves by tag, works out how many goods they
 * get and fills startDataList, the pool the row builders draw from. The builders also share
 * startOneGoodList: a row that shows a pair leaves its type there, and later rows look there for
 * the matching good. What remains in the pool at the end is handed out as extra layers.
 */
#include "goodssort/level/level_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/board_view.h"
#include "goodssort/level/container.h"
#include "goodssort/level/game_manager.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/level_screen.h"
#include "goodssort/level/prop_manager.h"
#include "goodssort/level/total_scene_manager.h"

namespace Level {

using GamePlay::Container;
using GamePlay::Player;

void LevelManager::Awake() {
  // Only the instance that wins the singleton goes on to build a level.
  if (!ClaimSingleton()) return;
  StartCoroutine(InitCo());
}

engine::Routine LevelManager::InitCo() {
  co_await engine::WaitUntil([] {
    auto* dm = PlatformSDK::DataManager::Instance();
    return dm && dm->isLoadFinished;
  });
  SetData(Player::ReadInt("level", 1));
  if (Player::Instance() && Player::Instance()->currentLevel == 1)
    if (auto* ui = GoodsSort::LevelScreen::Current()) ui->HidePauseButton();
  isInitData = true;
  Init();
}

// Past the end of the table a random row stands in, while currentLevel keeps the real number. With
// 100 rows, level 120 may play row 37, read as LoadConfig(36). The row is stored, so a later load
// of such a level finds the same one, and row 1 is not drawn.
void LevelManager::SetData(int level) {
  Player* p = Player::Instance();
  auto* dm = PlatformSDK::DataManager::Instance();
  if (!p || !dm) {
    engine::Log::Error("LevelManager: no Player or DataManager; level {} not set up", level);
    return;
  }
  p->currentLevel = level;
  int rows = dm->levelCount();
  if (level > rows) {
    int stored = Player::ReadInt("randomLevel", -1);
    if (stored < 2 || stored > rows) {  // absent, or a stored row the table no longer has
      stored = engine::Random::Range(2, rows + 1);
      Player::WriteInt("randomLevel", stored);
    }
    level = stored;
  }
  PlatformSDK::LevelConfig config = dm->LoadConfig(level - 1);
  totalGoodGroupAmount = config.levelGroupAmount;
  startTwoTypeRate = config.levelStartTwoTypeRate;
  p->currentLevelSeconds = config.levelTime;
  p->shelvePath = config.shelvePrefabPath;
}

// Empty handles are skipped, so positions in this result need not match danTuiIndexs and
// normalIndexs, which index containers.
std::vector<Container*> LevelManager::ContainerList() const {
  std::vector<Container*> out;
  for (auto& h : containers)
    if (h) out.push_back(h.get());
  return out;
}

int LevelManager::TemplateCount() const {
  if (templateCountOverride >= 0) return templateCountOverride;
  auto* gm = GamePlay::GoodManager::Instance();
  return gm ? static_cast<int>(gm->goodPrefabs.size()) : 0;
}

void LevelManager::Init() {
  Player* p = Player::Instance();
  if (!p) {
    engine::Log::Error("LevelManager: no Player; the level is not built");
    return;
  }
  // Groups already cleared are not dealt again: 20 groups with 12 goods cleared leave 20 - 12 / 3
  // = 16.
  totalGoodGroupAmount -= p->levelGoodCleared / 3;
  if (totalGoodGroupAmount < 0) totalGoodGroupAmount = 0;
  if (!p->shelvePath.empty() && p->currentLevel > 1) {
    if (engine::GameObject* layout = engine::Resources::LoadTemplate(p->shelvePath))
      engine::Instantiate(*layout);
    else
      engine::Log::Error("预制体路径错误: layout \"{}\" not found", p->shelvePath);
  } else if (p->currentLevel == 1) {
    engine::Log::Info("教程关卡");
    if (trailPrefab) engine::Instantiate(*trailPrefab);
    auto* ui = GoodsSort::LevelScreen::Current();
    if (trailAnimPrefab && ui && ui->TutorialCanvas()) engine::Instantiate(*trailAnimPrefab, ui->TutorialCanvas());
  } else {
    engine::Log::Error("预制体路径错误");
  }
  // The layout has to exist by now: the camera is fitted to its shelves, and DealLevel finds them
  // in the list of enabled containers.
  GoodsSort::FitCameraToShelves();
  DealLevel();
  // Follows the deal, which fills each shelf's preservedDataList. The match check comes after all
  // shelves are initialised.
  for (Container* c : ContainerList()) c->InitContainer();
  if (auto* gm = GameManager::Instance()) gm->CheckAllContainer(ContainerList());
  isLevelInited = true;
  engine::Log::Info("Lv.{} 货物已摆好", p->currentLevel);
  auto* sm = SceneLoad::TotalSceneManager::Instance();
  if (sm && sm->isRefresh) {
    if (auto* pm = GamePlay::Prop::PropManager::Instance()) pm->DoRefreshAnim(engine::Vector3::zero(), true);
    // Cleared here so that one refresh request plays the animation for one build only.
    sm->isRefresh = false;
  }
}

void LevelManager::DealLevel() {
  Player* p = Player::Instance();
  containers.clear();
  for (Container* c : engine::EnabledComponents<Container>::List()) containers.push_back(c);
  danTuiIndexs.clear();
  normalIndexs.clear();
  for (size_t i = 0; i < containers.size(); ++i) {
    Container* c = containers[i].get();
    if (c->CompareTag("Container")) {
      normalIndexs.push_back(static_cast<int>(i));
    } else if (c->CompareTag("DanTui")) {
      danTuiIndexs.push_back(static_cast<int>(i));
      Utilities::UEventHandler::OnGenerateDanTui(c->transform()->position(), c);
    }
  }
  containerAmount = static_cast<int>(containers.size());
  int d = static_cast<int>(danTuiIndexs.size());
  // The one-way shelves' goods are set aside first and the rest is spread over the other shelves.
  // With 20 groups, 10 shelves, 2 of them one-way, and a danTuiGoodMax of 5, that is 60 - 10 = 50
  // goods over 8 shelves.
  goodNumList = AvgNum(3 * totalGoodGroupAmount - d * danTuiGoodMax, containerAmount - d);
  // The quota of front rows that open with a pair, cut to a whole number. At rate 0.5 with 10
  // shelves, 20 groups give 5, since 5 < 20; with 4 groups, 5 is not below 4, so the quota is 0.5
  // * 4 = 2.
  float byShelves = startTwoTypeRate * static_cast<float>(containerAmount);
  startTwoTypeAmount = static_cast<int>(byShelves < static_cast<float>(totalGoodGroupAmount)
                                            ? byShelves
                                            : startTwoTypeRate * static_cast<float>(totalGoodGroupAmount));
  totalGoodAmounts = p->currentLevel == 1 ? 6 : 3 * totalGoodGroupAmount;
  if (auto* gm = GameManager::Instance()) gm->SetAllUI();
  GenerateStartGoods();
  if (p->currentLevel != 1 && static_cast<int>(startDataTypes.size()) < totalGoodGroupAmount) {
    // Fewer templates than groups: the level has only the groups it could make, and its target says so.
    engine::Log::Warning("level {}: {} groups wanted, {} good types available", p->currentLevel, totalGoodGroupAmount,
                         startDataTypes.size());
    totalGoodAmounts = 3 * static_cast<int>(startDataTypes.size());
    if (auto* gm = GameManager::Instance()) gm->SetAllUI();
  }
  // Copies the full list before GenerateLevel starts taking goods out of the pool.
  startDataReadOnlyList = startDataList;
  GenerateLevel();
  GenerateLeftBugfix();
}

// Splits number so that the parts add up to it again. 50 over 8 gives 6 each, and the 2 left over
// go to random entries, possibly both to the same one. Zero groups give an empty list instead of a
// division by zero.
std::vector<int> LevelManager::AvgNum(int number, int numGroups) {
  if (numGroups == 0) {
    engine::Log::Info("numGroups为0");
    return {};
  }
  std::vector<int> out(static_cast<size_t>(numGroups), number / numGroups);
  // The world's generator, so that a seeded run deals the same shelves again.
  for (int i = 0; i < number % numGroups; ++i) out[static_cast<size_t>(engine::Random::Range(0, numGroups))] += 1;
  return out;
}

void LevelManager::GenerateStartGoods() {
  engine::Log::Info("模板数量 {}, 组数 {}", TemplateCount(), totalGoodGroupAmount);
  // The numbers drawn are good types, counted from 1 to the template count. Each brings
  // containerCapacity goods into the pool, one full set.
  for (int t : RandomChoose(1, TemplateCount(), totalGoodGroupAmount)) {
    GoodType type = static_cast<GoodType>(t);
    for (int i = 0; i < Data::GlobalData::containerCapacity; ++i) startDataList.push_back(Data::MakeGoodData(type));
    if (std::find(startDataTypes.begin(), startDataTypes.end(), type) == startDataTypes.end())
      startDataTypes.push_back(type);
  }
}

GoodDataRef LevelManager::GenerateEmptyGoodData() { return Data::MakeGoodData(GoodType::None); }

std::vector<int> LevelManager::RandomChoose(int min, int max, int pick) {
  std::vector<int> values;
  for (int v = min; v <= max; ++v) values.push_back(v);
  return RandomChoose(values, pick);
}

GoodDataRef LevelManager::TakeFirstOfType(std::vector<GoodDataRef>& list, GoodType t) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if ((*it)->goodType == t) {
      // Copied before the erase, which destroys the list's own entry.
      GoodDataRef d = *it;
      list.erase(it);
      return d;
    }
  return nullptr;
}

void LevelManager::RemoveFromPool(const GoodDataRef& d) { std::erase(startDataList, d); }

// Looks from the newest pending type to the oldest and drops types with no good left in the pool.
// Pending 4 and 7 with no 7 in the pool: 7 is dropped and a good of type 4 is returned. The good
// stays in the pool and its type stays pending, so the caller has to remove both.
GoodDataRef LevelManager::FindPendingPartner() {
  for (int i = static_cast<int>(startOneGoodList.size()) - 1; i >= 0; --i) {
    GoodType t = startOneGoodList[static_cast<size_t>(i)];
    for (auto& d : startDataList)
      if (d->goodType == t) return d;
    startOneGoodList.erase(startOneGoodList.begin() + i);
  }
  return nullptr;
}

void LevelManager::RemoveFirstPending(GoodType t) {
  // Takes out a single entry, so a type that is pending twice stays pending once.
  auto it = std::find(startOneGoodList.begin(), startOneGoodList.end(), t);
  if (it != startOneGoodList.end()) startOneGoodList.erase(it);
}

// Holds back one good per excluded type while drawing, then returns them to the list. If two goods
// of type 4 lie in a front row and the third is in the pool, the third cannot be buried in a back
// row by this draw. Further goods of an excluded type can still be drawn.
std::vector<GoodDataRef> LevelManager::RandomChooseGoodDatas(std::vector<GoodDataRef>& list, int pick,
                                                             const std::vector<GoodType>& excludeTypeList) {
  std::vector<GoodDataRef> held;
  for (GoodType t : excludeTypeList)
    if (GoodDataRef d = TakeFirstOfType(list, t)) held.push_back(d);
  std::vector<GoodDataRef> out = RandomChoose(list, pick);
  list.insert(list.end(), held.begin(), held.end());
  return out;
}

// Takes the first type, in startDataTypes order, with at least `pick` goods in the list. For a
// pick of 2, a type with one good left is passed over, and a type with three gives up two. Without
// such a type the result is empty and the list unchanged.
std::vector<GoodDataRef> LevelManager::RandomChooseSameGood(std::vector<GoodDataRef>& list, int pick) {
  if (list.empty()) return {};
  for (GoodType t : startDataTypes) {
    std::vector<GoodDataRef> same;
    for (auto& d : list)
      if (d->goodType == t && static_cast<int>(same.size()) < pick) same.push_back(d);
    if (static_cast<int>(same.size()) < pick) continue;
    for (auto& d : same) std::erase(list, d);
    engine::Log::Info("找到2个相同的");
    return RandomChoose(same, pick);  // the same goods in random order
  }
  return {};
}

// Collects up to three partners for pending types, newest first, and removes them from both lists.
// A type without a good in the pool stays pending here, unlike in FindPendingPartner.
std::vector<GoodDataRef> LevelManager::FindOneGoodData() {
  std::vector<GoodDataRef> out;
  for (int i = static_cast<int>(startOneGoodList.size()) - 1; i >= 0 && out.size() < 3; --i) {
    GoodType t = startOneGoodList[static_cast<size_t>(i)];
    for (auto& d : startDataList)
      if (d->goodType == t) {
        engine::Log::Info("优先配对1个{}", Data::GoodTypeName(t));
        // A copy is needed: `d` refers into startDataList, and RemoveFromPool erases that very
        // entry.
        GoodDataRef found = d;
        out.push_back(found);
        startOneGoodList.erase(startOneGoodList.begin() + i);
        RemoveFromPool(found);
        break;
      }
  }
  return out;
}

void LevelManager::GenerateOne(std::vector<GoodDataRef>& goodList, const GoodDataRef& one) {
  goodList.push_back(one);
  RemoveFromPool(one);
  RemoveFirstPending(one->goodType);
}

// Builds a row from a pair out of the pool plus one entry of remainList, which may be an empty
// slot, a chosen partner or the pool itself. The pair's type becomes pending, so a later row can
// bring its third good. A row that had to be filled up does not count towards the pair quota.
void LevelManager::GenerateTwoSameGoodAndOne(std::vector<GoodDataRef>& list, std::vector<GoodDataRef>& remainList) {
  std::vector<GoodDataRef> pair = RandomChooseSameGood(startDataList, 2);
  if (!pair.empty()) startOneGoodList.push_back(pair[0]->goodType);
  for (auto& d : RandomChoose(remainList, 1)) pair.push_back(d);
  if (pair.size() < 3) {
    // Every entry taken goes into the row (none is dropped), filled up from the pool.
    int missing = 3 - static_cast<int>(pair.size());
    list.insert(list.end(), pair.begin(), pair.end());
    for (auto& d : RandomChoose(startDataList, missing)) list.push_back(d);
    engine::Log::Info("未找到2个相同的");
    return;
  }
  // Drawing three out of three only mixes their order, so the pair does not always take the first
  // two places.
  for (auto& d : RandomChoose(pair, 3)) list.push_back(d);
  ++twoSameGeneratedAmount;
}

void LevelManager::GenerateLevel() {
  for (size_t num = 0; num < containers.size(); ++num) {
    Container* c = containers[num].get();
    if (!c) continue;
    if (c->CompareTag("Container"))
      GenerateOneContainer(static_cast<int>(num));
    else if (c->CompareTag("DanTui"))
      GenerateDantuiContainer(static_cast<int>(num));
    // The generated list is scratch space for one shelf and must be emptied, or the next shelf
    // would receive these layers too.
    c->preservedDataList = generatedDataListList;
    generatedDataListList.clear();
  }
}

void LevelManager::GenerateDantuiContainer(int num) {
  engine::Log::Info("第{}个货柜", num + 1);
  for (int i = 0; i < danTuiGoodMax; ++i) {
    Data::GoodDataList layer;
    layer.goodDatas = RandomChoose(startDataList, 1);
    generatedDataListList.push_back(std::move(layer));
  }
}

// Adds layers until the shelf has its allotment. The pass with s at 0 makes the front row, later
// passes make back rows of one to three goods. For 7 goods: a front row with one gap counts 2, a
// back row of 3 makes 5, and a draw of 3 is cut to 2. Empty slots are not counted in s.
void LevelManager::GenerateOneContainer(int num) {
  engine::Log::Info("第{}个货柜", num + 1);
  if (goodNumList.empty()) return;
  const int allotment = goodNumList[static_cast<size_t>(goodNumListIndex)];
  int s = 0;
  while (s < allotment) {
    std::vector<GoodDataRef> L;
    int p = 0;
    if (s > 0) {
      p = engine::Random::Range(1, 4);
      if (s + p > allotment) p = allotment - s;
      L = RandomChooseGoodDatas(startDataList, p, startOneGoodList);
    } else if (emptyGoodGenerated < startEmptySlotCount) {
      // Draws one or two gaps, so a front row with gaps still holds a good. The level's budget
      // caps it: with 4 of 5 gaps used, a draw of 2 becomes 1.
      int b = engine::Random::Range(1, 3);
      int k = std::min(b, startEmptySlotCount - emptyGoodGenerated);
      emptyGoodGenerated += k;
      p = 3 - k;
      std::vector<GoodDataRef> R;
      for (int i = 0; i < k; ++i) R.push_back(GenerateEmptyGoodData());
      // With a single gap, the gap itself is passed as the third entry beside a pair. With two
      // gaps the one good is a pending partner where the pool has one.
      if (k == 1 && twoSameGeneratedAmount < startTwoTypeAmount) {
        engine::Log::Info("空格位,生成2个相同");
        GenerateTwoSameGoodAndOne(L, R);
      } else {
        // Read before the search, because FindPendingPartner can empty the pending list.
        const bool pending = !startOneGoodList.empty();
        if (GoodDataRef hit = FindPendingPartner()) {
          engine::Log::Info("2空格1货物 优先配对1个 {}", Data::GoodTypeName(hit->goodType));
          GenerateOne(R, hit);
        } else {
          for (auto& d : RandomChoose(startDataList, p)) R.push_back(d);
          if (pending) engine::Log::Info("one GoodData is null");
        }
        L.insert(L.end(), R.begin(), R.end());
      }
      engine::Log::Info("生成空位{}个,生成货物{}个", k, p);
    } else {
      p = 3;
      if (twoSameGeneratedAmount < startTwoTypeAmount) {
        engine::Log::Info("第一排非空格位,生成2个相同");
        const bool pending = !startOneGoodList.empty();
        if (GoodDataRef hit = FindPendingPartner()) {
          engine::Log::Info("2相同货物+1优先配对 {}", Data::GoodTypeName(hit->goodType));
          // Out of the pool first, so the row cannot draw the same good a second time.
          RemoveFromPool(hit);
          RemoveFirstPending(hit->goodType);
          // A list of just the partner, so that the third place beside the new pair goes to it.
          std::vector<GoodDataRef> one{hit};
          GenerateTwoSameGoodAndOne(L, one);
        } else {
          GenerateTwoSameGoodAndOne(L, startDataList);
          if (pending) engine::Log::Info("one GoodData is null");
        }
      } else {
        engine::Log::Info("第一排非空格位");
        std::vector<GoodDataRef> G = FindOneGoodData();
        L = G;
        if (G.size() <= 2)
          for (auto& d : RandomChoose(startDataList, 3 - static_cast<int>(G.size()))) L.push_back(d);
        if (G.empty()) engine::Log::Info("随机生成3个");
      }
    }
    Data::GoodDataList layer;
    layer.goodDatas = std::move(L);
    generatedDataListList.push_back(std::move(layer));
    s += p;
  }
  // Moves on to the next normal shelf's allotment and stops at the last entry, which keeps the
  // index in range.
  if (goodNumListIndex < static_cast<int>(goodNumList.size()) - 1) ++goodNumListIndex;
}

// Gives the goods left in the pool to the shelves in turn, appended after the layers dealt before.
// Without this step they would be on no shelf although the level's target counts them.
void LevelManager::GenerateLeftBugfix() {
  if (startDataList.empty()) return;
  std::string types;
  for (auto& d : startDataList) types += " " + Data::GoodTypeName(d->goodType);
  engine::Log::Info("BugFix{}", types);
  // Leftover layers go to normal shelves (a one-way shelf shows one good per layer and would drop
  // the rest); without normal shelves, one good per layer on the one-way shelves.
  std::vector<Container*> targets;
  for (int i : normalIndexs)
    if (containers[static_cast<size_t>(i)]) targets.push_back(containers[static_cast<size_t>(i)].get());
  bool singles = targets.empty();
  if (singles)
    for (int i : danTuiIndexs)
      if (containers[static_cast<size_t>(i)]) targets.push_back(containers[static_cast<size_t>(i)].get());
  if (targets.empty()) return;
  size_t j = 0;
  Data::GoodDataList batch;
  for (size_t pos = 0; pos < startDataList.size(); ++pos) {
    batch.goodDatas.push_back(startDataList[pos]);
    // On normal shelves a layer closes at positions 2, 4, 6 and at the end: six leftovers make
    // layers of 3, 2 and 1. No layer exceeds three goods.
    bool close = singles || (pos % 2 == 0 && pos != 0) || pos + 1 == startDataList.size();
    if (!close) continue;
    targets[j % targets.size()]->preservedDataList.push_back(std::move(batch));
    batch = {};
    ++j;
  }
  startDataList.clear();
  engine::Log::Info("BugFix:生成完后还有剩下的");
}

}  // namespace Level
