/*
 * Carries out the props by searching the scene's goods and changing them in place. Hint and Magic
 * both rest on CountInOrder, which groups goods by type: Hint hands its goods to
 * FindThreeSameGoods, which sends three of them off through MergeAnim, while Magic rewrites goods
 * listed by GetThreeSameGoods. MergeAnim sets a departing good's type to None, which both searches
 * skip. Froze and Refresh change no goods themselves; they pass the request on by event and by
 * scene load.
 */
#include "goodssort/level/prop_manager.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/combo_manager.h"
#include "goodssort/level/container.h"
#include "goodssort/level/effect_manager.h"
#include "goodssort/level/game_manager.h"
#include "goodssort/level/good.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/level_screen.h"
#include "goodssort/level/motion.h"
#include "goodssort/level/total_scene_manager.h"

namespace GamePlay::Prop {

using Utilities::UEventHandler;

namespace {
engine::Routine DestroyAfterIE(float seconds, engine::GameObject* go) {
  co_await engine::WaitForSeconds(seconds);
  engine::Destroy(go);
}

// Adds up frame times until `seconds` is reached; with zero seconds the loop never runs and the
// good stays at `from`.
engine::Routine ScaleIE(Good* good, engine::Vector3 from, engine::Vector3 to, float seconds) {
  float elapsed = 0;
  good->transform()->localScale = from;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    good->transform()->localScale = engine::Vector3::Lerp(from, to, elapsed / seconds);
  }
}

// Keys in the order each type was first met.
std::vector<std::pair<Data::GoodType, int>> CountInOrder(const std::vector<Good*>& goods) {
  // A vector keeps the order of first meeting, which decides between types. Goods A, B, B, A, B, A
  // give (A, 3), (B, 3), so Hint clears A although B reaches three earlier.
  std::vector<std::pair<Data::GoodType, int>> counts;
  for (Good* g : goods) {
    if (!g->goodData) continue;
    Data::GoodType t = g->goodData->goodType;
    auto it = std::find_if(counts.begin(), counts.end(), [t](auto& e) { return e.first == t; });
    if (it == counts.end())
      counts.push_back({t, 1});
    else
      ++it->second;
  }
  return counts;
}
}  // namespace

void PropManager::Hint() {
  engine::Log::Info("点击提示");
  // Goods without data must be dropped here, because FindThreeSameGoods reads goodData unchecked.
  std::vector<Good*> front;
  for (Good* g : engine::FindObjectsOfType<Good>())
    if (g->goodData && !g->goodData->isPreserved) front.push_back(g);
  FindThreeSameGoods(front);
}

void PropManager::FindThreeSameGoods(const std::vector<Good*>& goods) {
  Data::GoodType chosen = Data::GoodType::None;
  for (auto& [type, count] : CountInOrder(goods))
    if (type != Data::GoodType::None && count >= 3) {
      chosen = type;
      break;
    }
  // With no triple in the list, one hint is added to the player's count and the goods stay
  // untouched.
  if (chosen == Data::GoodType::None) {
    if (auto* ui = GoodsSort::LevelScreen::Current()) ui->ShowHint("请尝试让货物来到前排,你能行!");
    if (Player* p = Player::Instance()) p->hintAmount += 1;
    return;
  }
  engine::Log::Info("找到三个相同种类的货物：{}", Data::GoodTypeName(chosen));
  int handled = 0;
  for (Good* g : goods) {
    // Stops at three even when more match: with five of the type in front, two stay.
    if (handled == 3) break;
    if (g->goodData->goodType != chosen) continue;
    Container* shelf = g->GetComponentInParent<Container>();
    // The one-way shelf is told before MergeAnim clears the good's type.
    if (shelf && shelf->CompareTag("DanTui")) shelf->OnRemoveDanTuiGood();
    MergeAnim(g, mergeAnimTime);
    ++handled;
  }
  auto* gm = GameManager::Instance();
  auto* combo = UI::ComboManager::Instance();
  engine::Camera* cam = engine::Camera::main();
  // The star starts at the screen position of the point the goods fly to, or at zero without a
  // camera.
  if (gm) gm->GenerateStar(cam ? cam->WorldToScreenPoint(kHintPoint) : engine::Vector3::zero());
  UEventHandler::OnHintClearGood(combo ? combo->comboAmount : 0);
  if (gm) gm->GenerateCombo(kHintPoint);
  UEventHandler::InvokeOnCombo();
  if (combo) combo->StartTimer();
  checkingType = chosen;
}

// The good stays in the scene until its flight ends, so its tag and type are cleared first;
// otherwise a Hint or Magic used during the flight could pick it again. The move and the
// destruction share `animTime`, so the good goes as it arrives.
void PropManager::MergeAnim(Good* good, float animTime) {
  good->gameObject()->tag = "Untagged";
  good->goodData->goodType = Data::GoodType::None;
  GoodsSort::MoveGood(good, kHintPoint, animTime, GoodsSort::MoveSpace::World);
  good->StartCoroutine(DestroyAfterIE(animTime, good->gameObject()));
}

void PropManager::Froze() {
  engine::Log::Info("点击冰冻");
  UEventHandler::OnFrozenTime(frozeTime);
}

// Lists every good of each type that has at least three, except `type` and None. Goods of one type
// stand together, so a caller taking the list from its start uses up one type before the next.
std::vector<Good*> PropManager::GetThreeSameGoods(const std::vector<Good*>& goodList, Data::GoodType type) {
  std::vector<Good*> out;
  for (auto& [t, count] : CountInOrder(goodList)) {
    if (count < 3 || t == type || t == Data::GoodType::None) continue;
    for (Good* g : goodList)
      if (g->goodData && g->goodData->goodType == t) out.push_back(g);
  }
  return out;
}

void PropManager::Magic() {
  engine::Log::Info("使用魔杖");
  std::vector<Good*> goods = engine::FindObjectsOfType<Good>();
  Good* chosen = nullptr;
  for (Good* g : goods)
    if (g->CompareTag("Good") && g->goodData) {
      chosen = g;
      break;
    }
  if (!chosen) return;
  std::vector<Good*> list = GetThreeSameGoods(goods, chosen->goodData->goodType);
  if (list.empty()) return;
  engine::Log::Info("魔杖寻找到目标");
  // The limit is 3 * 3 = 9 goods, not types: if the first listed type has six goods and the next
  // has three, those two fill it.
  int limit = static_cast<int>(3 * magicGroup);
  auto* effects = Effect::EffectManager::Instance();
  for (int i = 0; i < static_cast<int>(list.size()) && i < limit; ++i) {
    Good* g = list[static_cast<size_t>(i)];
    g->goodData->goodType = chosen->goodData->goodType;
    g->emoji = chosen->emoji;
    g->standColor = chosen->standColor;
    g->GoodInitColor();  // shows the new look too
    g->transform()->localScale = chosen->transform()->localScale.get();
    if (effects && effects->magicEffect && g->transform()->parent())
      Effect::PlayEffect(*effects->magicEffect, g->transform()->parent()->position() + kMagicEffectOffset,
                         kMagicEffectTime);
  }
}

void PropManager::Refresh() {
  engine::Log::Info("使用刷新");
  if (auto* sm = SceneLoad::TotalSceneManager::Instance()) {
    // Set before the load call, so the flag already stands when loading begins.
    sm->isRefresh = true;
    sm->LoadLevelContinue();
  }
}

void PropManager::DoRefreshAnim(engine::Vector3 targetScale, bool isInverse) {
  for (Good* g : engine::FindObjectsOfType<Good>()) {
    // The present scale is read before the routine starts, since ScaleIE overwrites it. An inverse
    // run goes from `targetScale` back to this scale.
    engine::Vector3 current = g->transform()->localScale;
    if (isInverse)
      g->StartCoroutine(ScaleIE(g, targetScale, current, refreshAnimTime));
    else
      g->StartCoroutine(ScaleIE(g, current, targetScale, refreshAnimTime));
  }
}

}  // namespace GamePlay::Prop
