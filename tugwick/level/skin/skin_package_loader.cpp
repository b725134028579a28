/*
 * Gives every packaged skin a borrowed look at once, then loads the packages and writes each one's
 * parts over that look. OnAwake prepares one request per packaged skin, starts them all and waits
 * for each in turn. A request's callback finds its skin by key, hands it to ApplyPackage and, on
 * success, has the backgrounds showing that skin update. The callback and the waiting routine
 * share an `applied` flag, from which the routine tells which skins to report.
 */
#include "tugwick/level/skin/skin_package_loader.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "resources/asset_bundle.h"
#include "resources/json_record.h"
#include "resources/resource_load_strategy.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/skin/bg_skin.h"
#include "tugwick/level/skin/skin_holder.h"

namespace Tugwick::Skin {

namespace {

// The record read from the light part. It is filled apart from the skin, so a record that fails to
// read leaves the skin's own colours alone.
struct SkinLight {
  engine::Color _lightColor = engine::Color::white();
  engine::Color _ambientColor;
  static void Describe(engine::Fields<SkinLight>& f) {
    f.Field("_lightColor", &SkinLight::_lightColor).Field("_ambientColor", &SkinLight::_ambientColor);
  }
};

// Returns null both for an absent file and for an unreadable one; only the second is logged here,
// with the parser's reason.
std::shared_ptr<engine::Material> ReadMaterial(const GameExtension::AssetBundle& package, const char* file) {
  std::optional<std::string> text = package.LoadAsset(file);
  if (!text) return nullptr;
  std::string error;
  auto material = engine::Material::FromJson(*text, package.name() + "/" + file, &error);
  if (!material) engine::Log::Error("asset package {}: {}: {}", package.name(), file, error);
  return material;
}

std::optional<SkinLight> ReadLight(const GameExtension::AssetBundle& package) {
  std::optional<std::string> text = package.LoadAsset(SkinPackageLoader::LIGHT);
  if (!text) return std::nullopt;
  // With exceptions off, broken text gives a discarded value instead of a throw, and
  // ReadJsonRecord is left to judge it.
  engine::Json json = engine::Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  SkinLight light;
  if (!GameExtension::ReadJsonRecord(json, light, package.name() + "/" + SkinPackageLoader::LIGHT)) return std::nullopt;
  return light;
}

// The default skin: the first default-unlocked one whose look is authored, not packaged.
const BgSkinConfig* DefaultLook(const std::vector<BgSkinConfig>& skins) {
  // Packaged skins are passed over because until their package is in they have only a borrowed
  // look to lend.
  for (const BgSkinConfig& s : skins)
    if (s._isDefaultUnlock && s._package.empty()) return &s;
  return nullptr;
}

// Gives `skin` objects of its own that look like `look`, for the package to fill in place.
void WearCopyOf(const BgSkinConfig* look, BgSkinConfig& skin) {
  // Copies, not shared pointers: ApplyPackage writes through these objects, so sharing them would
  // repaint the default skin and every other skin that borrowed from it.
  skin._thumb = std::make_shared<engine::Sprite>(look && look->_thumb ? *look->_thumb : engine::Sprite{});
  skin._skyBox = look && look->_skyBox ? look->_skyBox->Clone() : std::make_shared<engine::Material>("Unlit");
  skin._ground = look && look->_ground ? look->_ground->Clone() : std::make_shared<engine::Material>();
  if (look) {
    skin._lightColor = look->_lightColor;
    skin._ambientColor = look->_ambientColor;
  }
}

// The backgrounds showing `key`, if it is the skin in use, take its look again (they copy the sky
// and the light when they update).
void RefreshBackgrounds(const std::string& key) {
  GameDataManager* data = GameDataManager::Instance();
  if (!data || data->UsingSkin->Get() != key) return;
  // The key in use has not changed, only the look behind it, so the backgrounds are told directly
  // instead of through the value's change event.
  for (BGSkin* background : engine::World::Current().FindObjectsOfType<BGSkin>()) background->UpdateSkin(key);
}

}  // namespace

bool SkinPackageLoader::ApplyPackage(const GameExtension::AssetBundle& package, BgSkinConfig& skin) {
  std::shared_ptr<engine::Texture> thumb = package.LoadTexture(THUMB);
  std::shared_ptr<engine::Material> sky = ReadMaterial(package, SKY);
  std::shared_ptr<engine::Material> ground = ReadMaterial(package, GROUND);
  std::optional<SkinLight> light = ReadLight(package);
  // All four parts are read before the first write. A package with three good parts and one bad
  // one therefore leaves the skin wholly as it was, never half changed.
  if (!thumb || !sky || !ground || !light) return false;
  // In place: the shop's slots and the floor hold these very objects.
  if (!skin._thumb) skin._thumb = std::make_shared<engine::Sprite>();
  *skin._thumb = *engine::Sprite::Create(thumb);
  if (!skin._skyBox) skin._skyBox = std::make_shared<engine::Material>();
  *skin._skyBox = *sky;
  if (!skin._ground) skin._ground = std::make_shared<engine::Material>();
  *skin._ground = *ground;
  skin._lightColor = light->_lightColor;
  skin._ambientColor = light->_ambientColor;
  return true;
}

engine::Routine SkinPackageLoader::OnAwake() {
  SkinHolder* holder = SkinHolder::Instance();
  if (!holder || !holder->skinsConfig) {
    engine::Log::Error("SkinPackageLoader: no skins to load (it goes after the SkinHolder)");
    co_return;
  }
  std::vector<BgSkinConfig>& skins = holder->skinsConfig->_bgSkins;
  // This points into the skin list. It is used only before the first wait below, and the loop
  // changes skins in place without adding or removing any.
  const BgSkinConfig* look = DefaultLook(skins);
  auto strategy = std::make_shared<GameExtension::AssetBundleLoadStrategy>(this);
  struct Load {
    std::string key, package;
    std::shared_ptr<GameExtension::AssetBundleLoadRequest> request;
    // Held jointly by the routine and the callback, so the flag outlives whichever of them ends
    // first.
    std::shared_ptr<bool> applied = std::make_shared<bool>(false);
    engine::RoutineHandle handle;
  };
  std::vector<Load> loads;
  for (BgSkinConfig& skin : skins) {
    if (skin._package.empty()) continue;
    // Done before any loading starts, so the skin has a full set of objects to show and to be
    // overwritten later.
    WearCopyOf(look, skin);
    Load& load = loads.emplace_back();
    load.key = skin._key;
    load.package = skin._package;
    load.request = std::make_shared<GameExtension::AssetBundleLoadRequest>();
    load.request->localUrl = GetStreamingPath(skin._package);
    load.request->isAutoUnload = true;
    // Found again by key when the package arrives: no pointer into the list is kept across frames.
    load.request->onLoaded = [key = skin._key, applied = load.applied](std::shared_ptr<GameExtension::AssetBundle> b) {
      SkinHolder* h = SkinHolder::Instance();
      BgSkinConfig* target = nullptr;
      if (h && h->skinsConfig)
        for (BgSkinConfig& s : h->skinsConfig->_bgSkins)
          if (!target && s._key == key) target = &s;
      // Leaving here keeps the flag false, which brings the log line at the end of OnAwake; the
      // skin stays in its borrowed look.
      if (!target || !ApplyPackage(*b, *target)) return;
      *applied = true;
      RefreshBackgrounds(key);
    };
  }
  // Every load is started before the first is awaited, so a slow package does not delay the start
  // of the others.
  for (Load& load : loads) load.handle = strategy->LoadAssetBundleInUrl(load.request);
  for (Load& load : loads) {
    co_await load.handle;
    // A false flag covers both a package that never reached the callback and one whose parts were
    // refused.
    if (!*load.applied)
      engine::Log::Error("skin \"{}\": its package {} is missing or damaged; it shows the default look", load.key,
                         load.package);
  }
}

}  // namespace Tugwick::Skin
