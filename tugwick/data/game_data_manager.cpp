/*
 * Ties the stored preferences to the proxies the game reads and writes: each proxy's setter stores
 * through its wrapper and its getter reads back through ReadOr. The two skin lists have no proxy;
 * they are changed through the Try methods, which store first and then raise an event. SetUp
 * builds the proxies from Awake, so nothing that uses them may be called earlier.
 */
#include "tugwick/data/game_data_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"

namespace Tugwick {

using GameExtension::DynamicDataProxy;
using GameExtension::TimeSpan;

namespace {
// A stored value that cannot be read stands at its default (logged, naming the key); the stored
// text is left as it is until the game writes a new value.
template <class W, class T>
T ReadOr(W& wrapper, T def) {
  try {
    return wrapper.GetValue(def);
  } catch (const std::exception& e) {
    engine::Log::Error("stored value \"{}\" cannot be read ({}); using the default", wrapper.key, e.what());
    return def;
  }
}
}  // namespace

GameDataManager* GameDataManager::Instance() { return engine::WorldInstance<GameDataManager>::Get(); }

void GameDataManager::Awake() {
  // A second copy leaves here with its proxies still null, so callers have to go through
  // Instance().
  if (!engine::WorldInstance<GameDataManager>::Claim(this)) return;
  engine::DontDestroyOnLoad(gameObject());
  SetUp();
}

void GameDataManager::SetUp() {
  // The lambdas capture this, which holds because the manager owns the proxies and they go when it
  // goes.
  LastLevel = std::make_unique<DynamicDataProxy<int>>([this](int v) { lastLevel.SetValue(v); },
                                                      [this] { return ReadOr(lastLevel, 0); });
  Coin =
      std::make_unique<DynamicDataProxy<int>>([this](int v) { coin.SetValue(v); }, [this] { return ReadOr(coin, 0); });
  RewardProgress = std::make_unique<DynamicDataProxy<float>>([this](float v) { rewardProgress.SetValue(v); },
                                                             [this] { return ReadOr(rewardProgress, 0.0f); });
  UsingSkin = std::make_unique<DynamicDataProxy<std::string>>(
      [this](std::string v) { usingSkin.SetValue(std::move(v)); }, [this] { return ReadOr(usingSkin, std::string()); });
  // After this loop both lists are stored and readable, so the lookups and additions below can
  // load them without failing.
  for (auto* list : {&awokeSkins, &unlockedSkins}) {
    if (!list->HasValue()) {
      list->SetValue({});
      continue;
    }
    try {
      list->LoadValue();
    } catch (const std::exception&) {
      // Unreadable text (logged by the wrapper): the list starts again empty rather than
      // failing every later skin operation.
      engine::Log::Error("stored list \"{}\" is unreadable; it is replaced by an empty list", list->key);
      list->SetValue({});
    }
  }
  FastestRecord = std::make_unique<DynamicDataProxy<TimeSpan>>(
      [this](TimeSpan v) { fastestRecord.SetValue(v); }, [this] { return ReadOr(fastestRecord, TimeSpan::Zero()); });
}

const GameDataManager::SkinList* GameDataManager::AwokeSkins() {
  if (!awokeSkins.HasValue()) return nullptr;
  return &awokeSkins.LoadValue();
}

const GameDataManager::SkinList* GameDataManager::UnlockedSkins() {
  if (!unlockedSkins.HasValue()) return nullptr;
  return &unlockedSkins.LoadValue();
}

bool GameDataManager::ListContains(GameExtension::PrefJsonList<SkinList, std::string>& list, const std::string& key) {
  // The list may have lost its stored value since SetUp, so an empty one is put back before the
  // search.
  if (!list.HasValue()) list.SetValue({});
  return list.IsContains(key);
}

void GameDataManager::TrySetUsingSkin(const BgSkinConfig& skin) {
  // Choosing the skin already in use never reaches Set, so nothing is stored again.
  if (skin.key() != UsingSkin->Get()) UsingSkin->Set(skin.key());
}

void GameDataManager::TryAwakeSkin(const BgSkinConfig& skin) {
  if (ListContains(awokeSkins, skin.key())) return;
  awokeSkins.Add(skin.key());
  // Raised after the key is stored, so a subscriber that asks IsAwokeSkin gets true. A repeated
  // call returned above and raises nothing.
  OnSkinAwoke.Invoke(skin);
}

bool GameDataManager::IsAwokeSkin(const BgSkinConfig& skin) { return ListContains(awokeSkins, skin.key()); }

void GameDataManager::TryUnlockSkin(const BgSkinConfig& skin) {
  if (ListContains(unlockedSkins, skin.key())) return;
  // An unlocked skin is always awoken too. For a new skin OnSkinAwoke therefore comes before
  // OnSkinUnlocked, and during the first the skin still reads as locked.
  TryAwakeSkin(skin);
  unlockedSkins.Add(skin.key());
  OnSkinUnlocked.Invoke(skin);
}

bool GameDataManager::IsUnlockedSkin(const BgSkinConfig& skin) { return ListContains(unlockedSkins, skin.key()); }

}  // namespace Tugwick
