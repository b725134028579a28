// Loads the looks of the skins that ship as asset packages (BgSkinConfig::_package) from the
// read-only data folder, through the resource kit, when it wakes. It lives beside the SkinHolder
// (after it, so the holder has its skins) and, as the app's resource loader, for the whole run.
//
// Until its package is in, a packaged skin wears a copy of the default skin's look (the first
// default-unlocked skin whose look is authored in the content), so the shop and the backgrounds
// never show a blank. The package's parts then replace that copy in place: pictures and materials
// already handed to the shop slots and the floor change with it, and the backgrounds that show the
// skin in use take its sky and light again. A package that is missing or damaged (not a zip, a
// part absent or unreadable) is named in one log line and the skin keeps the default look.
//
// A package holds "thumb.png" (the thumbnail and background picture), "sky.json" (the sky
// gradient: "_Color" at the top, "_ColorBottom" at the foot), "ground.json" (the floor's material)
// and "light.json" ({"_lightColor": "#RRGGBB", "_ambientColor": "#RRGGBB"}).
#pragma once

#include <string>

#include "resources/resource_loader.h"

namespace GameExtension {
class AssetBundle;
}

namespace Tugwick::Skin {

struct BgSkinConfig;

class SkinPackageLoader : public GameExtension::ResourceLoader {
 public:
  static constexpr const char* THUMB = "thumb.png";
  static constexpr const char* SKY = "sky.json";
  static constexpr const char* GROUND = "ground.json";
  static constexpr const char* LIGHT = "light.json";

  // Puts the look in `package` on `skin`; false (logged, `skin` unchanged) when a part is missing
  // or unreadable.
  static bool ApplyPackage(const GameExtension::AssetBundle& package, BgSkinConfig& skin);

 protected:
  engine::Routine OnAwake() override;
};

}  // namespace Tugwick::Skin
