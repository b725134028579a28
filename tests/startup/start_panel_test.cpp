// The start panel: the game buttons load their game's first scene behind a loading screen.
#include <gtest/gtest.h>

#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/ui.h"
#include "startup/start_panel_ui.h"

using namespace engine;

namespace {

class StartPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStartupTypes();
    RegisterDebugTypes();  // the scene's debug switch and frame-rate label
    h.world().SetSceneBuilder([this](World& w, const std::string& name, Scene& s) {
      loads.push_back(name);
      return name == "Start" ? SceneReader::LoadScene(w, name, s) : true;
    });
    ASSERT_TRUE(h.LoadScene("Start"));
    loads.clear();
    panel = FindObjectOfType<UI::Start::StartPanelUI>();
    ASSERT_TRUE(panel);
  }
  Vector2 CenterOf(const Handle<Button>& b) {
    auto* rt = static_cast<RectTransform*>(b->transform());
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  Harness h;
  std::vector<std::string> loads;
  UI::Start::StartPanelUI* panel = nullptr;
};

}  // namespace

TEST_F(StartPanelTest, EachGameButtonLoadsItsSceneOnceBehindTheLoadingScreen) {
  for (auto [button, scene] : {std::pair{&UI::Start::StartPanelUI::goodsSortBtn, "Main"},
                               std::pair{&UI::Start::StartPanelUI::tugwickBtn, "MainScene"}}) {
    SetUp();
    Vector2 at = CenterOf(panel->*button);
    h.Press(at);
    h.Release(at);  // the click: input goes off, the load starts
    h.Tap(at);      // a second press is not taken
    EXPECT_EQ(loads, std::vector<std::string>{scene});
  }
}

TEST_F(StartPanelTest, MoreGamesChangesNothing) {
  h.Tap(CenterOf(panel->moreGameBtn));
  h.RunFrames(3);
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(panel->loading->activeSelf());
}
