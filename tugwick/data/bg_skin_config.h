// A background skin of the Tugwick game and the ordered list of all skins. A skin is known by its
// key (what the preferences store); besides its thumbnail it gives the level scenes their look:
// the sky gradient, the floor the tangle stands on and the colour of the light. That look is either
// authored with the skin or shipped in an asset package of the read-only data folder
// (`_package`, loaded by SkinPackageLoader).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace Tugwick::Skin {

struct BgSkinConfig {
  std::string _key;
  bool _isDefaultUnlock = false;           // owned from the first start
  std::shared_ptr<engine::Sprite> _thumb;  // the shop's thumbnail, also the background picture
  // The sky: "_Color" at the top of the screen, "_ColorBottom" at its foot.
  std::shared_ptr<engine::Material> _skyBox;
  std::shared_ptr<engine::Material> _ground;  // the floor under the tangle
  engine::Color _lightColor = engine::Color::white();
  engine::Color _ambientColor{0.45f, 0.45f, 0.5f, 1};
  std::string _package;  // the asset package with the look ("Skins/forest.zip"); empty: authored here

  const std::string& key() const { return _key; }
  // Two skins are the same skin when their keys are equal.
  bool operator==(const BgSkinConfig& o) const { return _key == o._key; }

  static void Describe(engine::Fields<BgSkinConfig>& f) {
    f.Field("_key", &BgSkinConfig::_key)
        .Field("_isDefaultUnlock", &BgSkinConfig::_isDefaultUnlock)
        .Field("_thumb", &BgSkinConfig::_thumb)
        .Field("_skyBox", &BgSkinConfig::_skyBox)
        .Field("_ground", &BgSkinConfig::_ground)
        .Field("_lightColor", &BgSkinConfig::_lightColor)
        .Field("_ambientColor", &BgSkinConfig::_ambientColor)
        .Field("_package", &BgSkinConfig::_package);
  }
};

// The configuration asset: a template whose root carries the list (content "Tugwick/Skins").
// Its order is the order of the shop grid and of the gifts.
class SkinsConfig : public engine::Component {
 public:
  std::vector<BgSkinConfig> _bgSkins;

  const std::vector<BgSkinConfig>& BgSkins() const { return _bgSkins; }
  int SkinsCount() const { return static_cast<int>(_bgSkins.size()); }

  static void Describe(engine::Fields<SkinsConfig>& f) { f.Field("_bgSkins", &SkinsConfig::_bgSkins); }
};

}  // namespace Tugwick::Skin

namespace Tugwick {
using Skin::BgSkinConfig;
}
