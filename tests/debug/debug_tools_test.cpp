// The debug panel's switch in a scene, and the frame-rate label over every scene of the run.
#include <gtest/gtest.h>

#include "debug/debug_activator.h"
#include "debug/fps_manager.h"
#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/platform/debug_panel.h"
#include "engine/platform/immediate_gui.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

using namespace engine;

TEST(DebugActivator, ItsSceneDecidesWhetherF1OpensThePanel) {
  Harness h;
  auto& panel = h.world().System<DebugPanel>();
  auto* on = GameObject::Create("On")->AddComponent<DebugActivator>();
  on->isDebugTrigger = true;
  h.Frame();  // its Start
  h.PressKey(KeyCode::F1);
  EXPECT_TRUE(panel.isOpen());
  h.PressKey(KeyCode::F1);
  EXPECT_FALSE(panel.isOpen());
  GameObject::Create("Off")->AddComponent<DebugActivator>();  // isDebugTrigger false
  h.Frame();
  h.PressKey(KeyCode::F1);
  EXPECT_FALSE(panel.isOpen());
}

TEST(FPSManager, TheLabelReadsTheSmoothedRateAndStaysAloneAcrossSceneLoads) {
  RegisterDebugTypes();
  Harness h;
  h.world().SetSceneBuilder([](World& w, const std::string&, Scene&) {
    w.CreateObject("FPSManager")->AddComponent<FPSManager>();
    return true;
  });
  ASSERT_TRUE(h.LoadScene("Start"));
  auto& gui = h.world().System<ImmediateGui>();
  h.RunFrames(20, 1.0 / 50);
  EXPECT_EQ(gui.Draw(), (std::vector<GuiLabel>{{"FPS:50", 50}}));
  // A later scene with its own FPSManager: the first one stays, the new one goes.
  ASSERT_TRUE(h.LoadScene("Start"));
  h.RunFrames(40, 1.0 / 20);
  EXPECT_EQ(gui.Draw(), (std::vector<GuiLabel>{{"FPS:20", 50}}));
  EXPECT_EQ(h.world().FindObjectsOfType<FPSManager>().size(), 1u);
}

TEST(FPSManager, LabelTextRoundsToWholeFramesAndReadsZeroBeforeAnyFrame) {
  EXPECT_EQ(FPSManager::LabelText(1.0f / 59.6f), "<size=50>FPS:60</size>");
  EXPECT_EQ(FPSManager::LabelText(1.0f / 30.4f), "<size=50>FPS:30</size>");
  EXPECT_EQ(FPSManager::LabelText(0), "<size=50>FPS:0</size>");
}
