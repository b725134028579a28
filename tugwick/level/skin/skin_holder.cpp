/*
 * Keeps the skin configuration across scene changes and answers lookups by walking its list in
 * order. On waking it also has the data manager unlock the default skins. The pointers it hands
 * out lead into the configuration's own list, so they must not be kept once that list is resized
 * or replaced.
 */
#include "tugwick/level/skin/skin_holder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "tugwick/data/game_data_manager.h"

namespace Tugwick::Skin {

SkinHolder* SkinHolder::Instance() { return engine::WorldInstance<SkinHolder>::Get(); }

void SkinHolder::Awake() {
  // A holder that cannot claim the place stops here, before it is kept across scenes or touches
  // the player's skins.
  if (!engine::WorldInstance<SkinHolder>::Claim(this)) return;
  engine::DontDestroyOnLoad(gameObject());
  if (!skinsConfig) engine::Log::Error("SkinHolder \"{}\": no skins configured", engine::PathOf(gameObject()));
  InitDefaultSkins();
}

std::vector<const BgSkinConfig*> SkinHolder::GetSkins() const {
  std::vector<const BgSkinConfig*> out;
  if (skinsConfig)
    for (const BgSkinConfig& s : skinsConfig->BgSkins()) out.push_back(&s);
  return out;
}

const BgSkinConfig* SkinHolder::GetSkin(const std::string& key) const {
  for (const BgSkinConfig* s : GetSkins())
    if (s->key() == key) return s;
  return nullptr;
}

std::vector<const BgSkinConfig*> SkinHolder::FindNotAwakeSkins() const {
  std::vector<const BgSkinConfig*> out;
  GameDataManager* data = GameDataManager::Instance();
  const GameDataManager::SkinList* awoken = data ? data->AwokeSkins() : nullptr;
  for (const BgSkinConfig* s : GetSkins())
    if (!awoken || std::find(awoken->begin(), awoken->end(), s->key()) == awoken->end()) out.push_back(s);
  return out;
}

void SkinHolder::InitDefaultSkins() {
  GameDataManager* data = GameDataManager::Instance();
  if (!data) {
    engine::Log::Error("SkinHolder: no GameDataManager; the default skins stay as stored");
    return;
  }
  const BgSkinConfig* firstDefault = nullptr;
  // This runs at every start, so a skin newly marked as default is unlocked for existing players
  // too.
  for (const BgSkinConfig* s : GetSkins()) {
    if (!s->_isDefaultUnlock) continue;
    data->TryUnlockSkin(*s);
    if (!firstDefault) firstDefault = s;
  }
  // A choice already stored wins; the default only fills an empty one.
  if (firstDefault && !data->usingSkin.HasValue()) data->TrySetUsingSkin(*firstDefault);
}

}  // namespace Tugwick::Skin
