// The skins that ship as asset packages: once its package is in, each wears its own look in the
// shop and in a level; a package that is missing or damaged leaves its skin in the default look,
// with a log line naming it, and nothing else changes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "resources/asset_bundle.h"
#include "tests/support/temp_content.h"
#include "tests/tugwick/menu_fixture.h"
#include "tugwick/level/skin/bg_skin.h"
#include "tugwick/level/skin/skin_package_loader.h"

namespace tugwick_test {
namespace {

namespace fs = std::filesystem;
using Tugwick::BgSkinConfig;
using Tugwick::Skin::SkinPackageLoader;

// Reads in binary mode, so picture bytes arrive unchanged on every platform. A file that can't be
// opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The parts of a shipped package's source folder, by name.
std::map<std::string, std::string> PackageParts(const std::string& key) {
  // Needs a live world, because the folder is found through the current world's content directory;
  // both fixtures have built their harness before this is called. A missing folder makes
  // directory_iterator throw, which fails the test. Subfolders are not descended into.
  std::map<std::string, std::string> parts;
  fs::path folder = engine::World::Current().resources().contentDir() / "Tugwick/SkinPackages" / key;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    parts[e.path().filename().string()] = ReadFile(e.path());
  return parts;
}

// Samples one pixel, at half the width and a third of the height: (4, 2) in an 8x8 picture.
// MiddleOfPicture reads the same point, so a loaded sprite and its source file can be compared by
// one colour. A sprite without a texture counts as clear.
engine::Color Middle(const engine::Sprite& sprite) {
  return sprite.texture ? sprite.texture->GetPixel(sprite.texture->width / 2, sprite.texture->height / 3)
                        : engine::Color::clear();
}
// Takes encoded bytes rather than a sprite. Bytes that can't be decoded, including the empty
// string a missing map entry gives, yield clear.
engine::Color MiddleOfPicture(const std::string& pngBytes) {
  auto t = engine::Texture::FromEncoded(reinterpret_cast<const uint8_t*>(pngBytes.data()), pngBytes.size());
  return t ? t->GetPixel(t->width / 2, t->height / 3) : engine::Color::clear();
}
// Parses a package's sky material and returns its colour, which the tests expect as the camera's
// background. The parse error is dropped, so a bad material shows up only as clear.
engine::Color SkyTop(const std::string& materialJson) {
  std::string error;
  auto m = engine::Material::FromJson(materialJson, "sky.json", &error);
  return m ? m->color : engine::Color::clear();
}

// Frames with a short real pause each (the packages are read by the web worker), until `done`.
bool PumpUntil(engine::Harness& h, const std::function<bool()>& done, double realSeconds = 10) {
  // The limit is wall time on a steady clock, not game time, since the reading happens on another
  // thread that game time doesn't drive.
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // The condition is tested before the deadline, so one that already holds returns true without
  // running a frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class ShippedSkinPackages : public MenuTest {};

TEST_F(ShippedSkinPackages, TheShopShowsEachPackagedSkinsOwnPictureAndALevelItsSky) {
  OpenMenu();
  // Skin 0 is the default look that the eight packaged skins, 1 to 8, are compared with.
  const BgSkinConfig& plain = Skin(0);
  ASSERT_TRUE(plain._package.empty()) << "the default look is part of the content";
  for (int i = 1; i < 9; ++i) {
    ASSERT_FALSE(Skin(i)._package.empty()) << Skin(i).key();
    Data().TryAwakeSkin(Skin(i));  // offered: the shop shows its thumbnail
  }
  // A skin counts as loaded once its thumbnail's sample pixel differs from the default's. This
  // needs each shipped picture to differ from the default one at that point; one with the same
  // colour there would keep the wait going until it times out.
  auto allIn = [&] {
    for (int i = 1; i < 9; ++i)
      if (Middle(*Skin(i)._thumb) == Middle(*plain._thumb)) return false;
    return true;
  };
  ASSERT_TRUE(PumpUntil(h, allIn));
  h.Frame();
  TapWidget("Menu/Shop");
  for (int i = 1; i < 9; ++i) {
    const std::string key = Skin(i).key();
    engine::Image* shown = Slot(i)->contentImage.get();
    ASSERT_TRUE(shown && shown->sprite) << key;
    // Compares what the shop's slot really shows with the source picture, so a package loaded
    // under the wrong skin fails here even though it differs from the default.
    EXPECT_EQ(Middle(*shown->sprite), MiddleOfPicture(PackageParts(key)["thumb.png"])) << key;
    EXPECT_NE(Middle(*shown->sprite), Middle(*plain._thumb)) << key;
  }

  // The skin and the strategy are both set before the scene is loaded, so the level comes up with
  // them already chosen.
  Data().TrySetUsingSkin(*Tugwick::Skin::SkinHolder::Instance()->GetSkin("forest"));
  Tugwick::GameController::gameStrategy() = std::make_shared<Tugwick::LevelGameStrategy>();
  ASSERT_TRUE(h.LoadScene("LevelGame"));
  h.RunFor(0.1);
  EXPECT_EQ(Get<engine::Camera>("CameraRig/Main Camera")->backgroundColor, SkyTop(PackageParts("forest")["sky.json"]));
}

// A world of its own: the default skin "plain" (red picture, blue sky) and four packaged skins
// whose packages lie in the writable folder, the loader pointed there.
class BrokenSkinPackages : public ::testing::Test {
 protected:
  // Must stay declared before the harness, whose initializer reads this path. Members are built in
  // order and destroyed in reverse, so the folder also outlives the world that uses it.
  TempContent data{"skin-packages"};
  engine::Harness h{[this] {
    engine::HarnessOptions o;
    o.dataDir = data.path().string();
    return o;
  }()};
  // Exists before WakeHolder runs, so errors logged from the first moment of loading are caught.
  engine::LogCapture log;
  Tugwick::Skin::SkinsConfig* config = nullptr;
  engine::Camera* sky = nullptr;

  void SetUp() override {
    RegisterTugwickTypes();
    std::map<std::string, std::string> forest = PackageParts("forest");
    std::map<std::string, std::string> noLight = forest;
    noLight.erase("light.json");
    data.Write("streaming/Skins/good.zip", GameExtension::AssetBundle::Pack(forest));
    // Starts with the two letters a zip file begins with, but has no archive structure behind
    // them.
    data.Write("streaming/Skins/garbage.zip", "PK this is no zip archive");
    data.Write("streaming/Skins/partial.zip", GameExtension::AssetBundle::Pack(noLight));
    std::map<std::string, std::string> bomb = forest;  // a sky that unpacks past the limit of one entry
    // Pads with spaces to one byte over the limit. Trailing spaces are legal in JSON, so the size
    // is the only thing wrong with this entry.
    bomb["sky.json"].resize(GameExtension::AssetBundle::MAX_ENTRY_BYTES + 1, ' ');
    data.Write("streaming/Skins/bomb.zip", GameExtension::AssetBundle::Pack(bomb));

    engine::GameObject::Create("GameDataManager")->AddComponent<Tugwick::GameDataManager>();
    config = engine::GameObject::Create("Skins")->AddComponent<Tugwick::Skin::SkinsConfig>();
    BgSkinConfig plain;
    plain._key = "plain";
    plain._isDefaultUnlock = true;
    // A single flat colour, so the sampled pixel is red wherever it is taken.
    plain._thumb = engine::Sprite::Create(engine::Texture::Create(8, 8, {1, 0, 0, 1}));
    plain._skyBox = std::make_shared<engine::Material>("Unlit");
    plain._skyBox->color = {0, 0, 1, 1};
    plain._ground = std::make_shared<engine::Material>();
    config->_bgSkins.push_back(plain);
    // "absent" is listed like the others, but SetUp writes no zip for it; that is the missing
    // package case.
    for (const char* key : {"good", "garbage", "partial", "bomb", "absent"}) {
      BgSkinConfig packaged;
      packaged._key = key;
      // Relative to the loader's streamingPath: "Skins/good.zip" is the file written above as
      // "streaming/Skins/good.zip".
      packaged._package = std::string("Skins/") + key + ".zip";
      config->_bgSkins.push_back(packaged);
    }
    sky = engine::GameObject::Create("Sky")->AddComponent<engine::Camera>();
  }
  // The holder and its loader, which starts loading as it wakes.
  void WakeHolder() {
    engine::GameObject* holder = engine::GameObject::Create("SkinHolder");
    // Kept inactive while the components are added, so they don't wake before skinsConfig and
    // streamingPath are set. Activating it earlier would start loading without the test's folder.
    holder->SetActive(false);
    holder->AddComponent<Tugwick::Skin::SkinHolder>()->skinsConfig = config;
    holder->AddComponent<SkinPackageLoader>()->streamingPath = (data.path() / "streaming").string();
    holder->SetActive(true);
    auto* background = engine::GameObject::Create("Background")->AddComponent<Tugwick::Skin::BGSkin>();
    background->skyCamera = sky;
  }
  // Dereferences the lookup directly, so WakeHolder must have run and the key must be in the
  // config.
  const BgSkinConfig& Skin(const std::string& key) { return *Tugwick::Skin::SkinHolder::Instance()->GetSkin(key); }
  // The quotes around the key are part of the search, so only a message naming exactly this skin
  // matches.
  bool Reported(const std::string& key) { return log.Contains(engine::LogLevel::Error, "skin \"" + key + "\""); }
  // The extra frame gives the background a chance to react before the caller looks at the camera.
  void Use(const std::string& key) {
    Tugwick::GameDataManager::Instance()->TrySetUsingSkin(Skin(key));
    h.Frame();
  }
};

TEST_F(BrokenSkinPackages, AMissingOrDamagedPackageLeavesItsSkinInTheDefaultLookAndNamesIt) {
  WakeHolder();
  Use("partial");  // in use before its package has been read
  // Waiting for all four errors, not a fixed time, means the checks below run after each bad
  // package has been dealt with.
  ASSERT_TRUE(PumpUntil(
      h, [&] { return Reported("garbage") && Reported("partial") && Reported("bomb") && Reported("absent"); }));
  EXPECT_FALSE(Reported("good"));
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  for (const char* key : {"garbage", "partial", "bomb", "absent"}) {
    EXPECT_EQ(Middle(*Skin(key)._thumb), red) << key;
    EXPECT_EQ(Skin(key)._skyBox->color, blue) << key;
  }
  // "partial" is still the skin in use here. Its package does hold a sky, so blue shows that an
  // incomplete package is not applied in part.
  EXPECT_EQ(sky->backgroundColor, blue) << "the skin in use shows the default sky";
  EXPECT_EQ(Middle(*Skin("plain")._thumb), red) << "the default skin's own look is untouched";

  std::map<std::string, std::string> forest = PackageParts("forest");
  // Read without a further wait, so the good package must be in by the time the four bad ones are
  // reported.
  EXPECT_EQ(Middle(*Skin("good")._thumb), MiddleOfPicture(forest["thumb.png"]));
  Use("good");
  EXPECT_EQ(sky->backgroundColor, SkyTop(forest["sky.json"]));
}

TEST_F(BrokenSkinPackages, ASkinInUseTakesItsPackagedLookWhenThePackageArrives) {
  WakeHolder();
  Use("good");
  std::map<std::string, std::string> forest = PackageParts("forest");
  // Use is called once, before any package wait, so the colour can only change through the
  // package's arrival.
  ASSERT_TRUE(PumpUntil(h, [&] { return sky->backgroundColor == SkyTop(forest["sky.json"]); }))
      << "the background follows the package without a change of skin";
}

}  // namespace
}  // namespace tugwick_test
