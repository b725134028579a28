// Knows every background skin for the whole run, and makes the default skins owned (and the first
// of them used) at the first start.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/data/bg_skin_config.h"

namespace Tugwick::Skin {

class SkinHolder : public engine::Component {
 public:
  engine::Handle<SkinsConfig> skinsConfig;

  static SkinHolder* Instance();

  // Every configured skin, in order (none without a configuration).
  std::vector<const BgSkinConfig*> GetSkins() const;
  // The first configured skin with that key, or none.
  const BgSkinConfig* GetSkin(const std::string& key) const;
  // The configured skins, in order, that have not been offered to the player yet.
  std::vector<const BgSkinConfig*> FindNotAwakeSkins() const;
  // Unlocks every default skin; puts the first of them to use when no skin is in use yet.
  void InitDefaultSkins();

  static void Describe(engine::Fields<SkinHolder>& f) { f.Field("skinsConfig", &SkinHolder::skinsConfig); }

 protected:
  void Awake() override;
};

}  // namespace Tugwick::Skin
