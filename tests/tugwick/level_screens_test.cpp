// A level scene's own look and screens: the skin in use sets its sky, floor and light, the floor
// lies under each level and takes its shadows, and the pause panel stops play and leads on, back
// or home (or to the share panel with its idea).
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "framework/ui_manager.h"
#include "tests/tugwick/menu_fixture.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/input_controller.h"
#include "tugwick/level/skin/level_ground.h"
#include "tugwick/ui/share_panel.h"

namespace tugwick_test {
namespace {

class LevelScreensTest : public MenuTest {
 protected:
  Tugwick::GameController* PlayLevel(int index) {
    prefs().SetInt("TUGWICK_LAST_LEVEL", index);
    Tugwick::GameController::gameStrategy() = std::make_shared<Tugwick::LevelGameStrategy>();
    EXPECT_TRUE(h.LoadScene("LevelGame"));
    Tugwick::GameController* gc = nullptr;
    EXPECT_TRUE(h.RunUntil([&] { return (gc = Tugwick::GameController::Instance()) && gc->IsLevelReady(); }, 10));
    h.Frame();
    return gc;
  }
  bool InputOn() { return Tugwick::GameController::Instance()->inputController->IsEnable(); }
};

TEST_F(LevelScreensTest, TheSkinInUseGivesTheLevelItsSkyFloorAndLightAndFollowsAChange) {
  prefs().SetString("TUGWICK_USING_SKIN", "night");
  Tugwick::GameController* gc = PlayLevel(9);
  const Tugwick::BgSkinConfig* night = Tugwick::Skin::SkinHolder::Instance()->GetSkin("night");
  ASSERT_NE(night, nullptr);
  auto* camera = Get<engine::Camera>("CameraRig/Main Camera");
  auto* ground = Get<engine::MeshRenderer>("Ground");
  auto* light = Get<engine::Light>("Light");
  EXPECT_EQ(camera->clearFlags, engine::CameraClear::Gradient);
  EXPECT_EQ(camera->backgroundColor, night->_skyBox->color);
  EXPECT_EQ(camera->backgroundColorBottom, night->_skyBox->GetColor("_ColorBottom"));
  EXPECT_EQ(ground->sharedMaterial, night->_ground);
  EXPECT_EQ(light->color, night->_lightColor);
  EXPECT_EQ(light->ambient, night->_ambientColor);

  // The floor lies under every hook, wide enough for the level, and the shadows fall on its top.
  engine::Bounds level = gc->Level->Hooks().front()->BoundingBox();
  for (auto& hook : gc->Level->Hooks()) level.Encapsulate(hook->BoundingBox());
  engine::Bounds floor = ground->bounds();
  EXPECT_LT(floor.max().y, level.min().y);
  EXPECT_NEAR(light->shadowPlaneY, floor.max().y, 0.05f);
  EXPECT_GT(floor.extents.x, level.extents.x);
  EXPECT_GT(floor.extents.z, level.extents.z);

  Data().TrySetUsingSkin(*Tugwick::Skin::SkinHolder::Instance()->GetSkin("sunset"));
  EXPECT_EQ(camera->backgroundColor, Tugwick::Skin::SkinHolder::Instance()->GetSkin("sunset")->_skyBox->color);

  // A restarted level (a new copy) gets the floor laid under it again.
  gc->Restart();
  ASSERT_TRUE(h.RunUntil([&] { return gc->IsLevelReady(); }, 10));
  h.Frame();
  EXPECT_NEAR(light->shadowPlaneY, ground->bounds().max().y, 0.05f);
}

TEST_F(LevelScreensTest, ThePausePanelStopsPlayAndGoesOnStartsAgainOrGoesHome) {
  Tugwick::GameController* gc = PlayLevel(0);
  auto* ui = GameExtension::UIManager::Instance();
  TapWidget("Canvas/Pause");
  ASSERT_EQ(ui->panels.size(), 1u);
  EXPECT_EQ(ui->panels.back()->gameObject()->name, "PausePanel");
  EXPECT_FALSE(InputOn());
  TapWidget("Canvas/PausePanel/Continue");
  EXPECT_TRUE(ui->panels.empty());
  EXPECT_TRUE(InputOn());

  engine::Handle<Tugwick::TugwickLevel> before = gc->Level;
  TapWidget("Canvas/Pause");
  TapWidget("Canvas/PausePanel/Restart");
  EXPECT_TRUE(ui->panels.empty());
  ASSERT_TRUE(h.RunUntil([&] { return gc->IsLevelReady(); }, 10));
  EXPECT_NE(gc->Level.get(), nullptr);
  EXPECT_FALSE(before) << "the old copy is gone";

  TapWidget("Canvas/Pause");
  TapWidget("Canvas/PausePanel/Share");
  ASSERT_EQ(ui->panels.size(), 2u);
  auto* share = Get<Tugwick::UI::SharePanel>("Canvas/SharePanel");
  EXPECT_EQ(ui->panels.back().get(), share);
  EXPECT_EQ(share->shareBtn->gameObject()->GetComponent<engine::Image>()->sprite, share->help);
  EXPECT_EQ(share->ideaText->text, share->helpText);
  TapWidget("Canvas/SharePanel/Share");  // no sharing service: it closes, the pause stays
  ASSERT_EQ(ui->panels.size(), 1u);
  // The pause panel still holds the level: a drag beside it does not turn the view.
  engine::Vector3 view = gc->GetCameraEulerAngle();
  h.Drag({20, 300}, {20, 700});
  h.RunFor(0.1);
  EXPECT_EQ(gc->GetCameraEulerAngle(), view);
  TapWidget("Canvas/PausePanel/Home");
  EXPECT_TRUE(h.RunUntil([&] { return h.world().activeScene().name == "MainScene"; }, 5));
}

TEST_F(LevelScreensTest, TheShareIdeaChoosesThePictureAndTheText) {
  PlayLevel(0);
  auto* share = Get<Tugwick::UI::SharePanel>("Canvas/SharePanel");
  Tugwick::UI::IGamingUIManager::Instance()->OpenSharePanel(Tugwick::UI::ShareIdea::Brag, nullptr);
  EXPECT_EQ(share->shareBtn->gameObject()->GetComponent<engine::Image>()->sprite, share->brag);
  EXPECT_EQ(share->ideaText->text, share->bragText);
  share->SetShareIdea(static_cast<Tugwick::UI::ShareIdea>(7));
  EXPECT_EQ(share->ideaText->text, share->bragText) << "an unknown idea changes nothing";
}

TEST_F(LevelScreensTest, TheShopOfALevelReskinsTheLevelBehindIt) {
  PlayLevel(0);
  Data().AddCoin(500);
  TapWidget("Canvas/Shop");
  TapWidget("Canvas/ShopPanel/Page/Bottom/RandomUnlock");
  std::string key = prefs().GetString("TUGWICK_USING_SKIN");
  ASSERT_NE(key, Skin(0).key());
  EXPECT_EQ(Get<engine::MeshRenderer>("Ground")->sharedMaterial,
            Tugwick::Skin::SkinHolder::Instance()->GetSkin(key)->_ground);
}

}  // namespace
}  // namespace tugwick_test
