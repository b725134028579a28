// The start panel: the game buttons load their game's first scene behind a loading screen, the
// Goods Sort rendering settings follow the chosen game, the privacy button opens the host's view
// or, without a host, a modal panel of the app's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/platform/device.h"
#include "engine/platform/host.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"
#include "startup/assets_manager.h"
#include "startup/start_panel_ui.h"
#include "startup/startup_types.h"
#include "tests/support/config_service_fixture.h"
#include "tests/support/disk_full.h"
#include "tests/support/temp_content.h"

using namespace engine;
using UI::Start::StartPanelUI;

namespace {

// The real "Start" and test scenes; every other scene is recorded and left empty.
class StartPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStartupTypes();
    RegisterDebugTypes();  // the scene's debug switch and frame-rate label
    AppSettings::Current() = UnreachableSettings();
    h.world().SetSceneBuilder([this](World& w, const std::string& name, Scene& s) {
      loads.push_back(name);
      bool real = name == "Start" || name.starts_with("TestEmpty");
      return real ? SceneReader::LoadScene(w, name, s) : true;
    });
    GoHome();
  }
  // Loads "Start" and waits out its loading screen.
  void GoHome() {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.RunFor(1.6);
    loads.clear();
    panel = FindObjectOfType<StartPanelUI>();
    ASSERT_TRUE(panel);
  }
  Vector2 CenterOf(Component* c) {
    auto* rt = static_cast<RectTransform*>(c->transform());
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  bool LoadedScene(const std::string& name) {
    return PumpUntil(h, [&] { return std::find(loads.begin(), loads.end(), name) != loads.end(); });
  }
  Harness h;
  std::vector<std::string> loads;
  StartPanelUI* panel = nullptr;
};

}  // namespace

TEST_F(StartPanelTest, EachGameButtonLoadsItsSceneOnceBehindTheLoadingScreen) {
  for (auto [button, scene] :
       {std::pair{&StartPanelUI::goodsSortBtn, "Main"}, std::pair{&StartPanelUI::tugwickBtn, "MainScene"}}) {
    SCOPED_TRACE(scene);
    GoHome();
    Vector2 at = CenterOf((panel->*button).get());
    h.Press(at);
    h.Release(at);  // the click: input goes off, the load starts
    EXPECT_TRUE(panel->loading->activeSelf());
    EXPECT_FALSE(panel->eventSystem->activeSelf());
    h.Tap(at);  // a second press is not taken
    ASSERT_TRUE(LoadedScene(scene));
    h.RunFor(0.2);
    EXPECT_EQ(loads, std::vector<std::string>{scene});
  }
}

TEST_F(StartPanelTest, TheProgressBarFollowsTheBackgroundLoad) {
  Handle<Slider> slider = panel->slider;  // reads empty once the start scene has gone
  panel->LoadTest();
  std::vector<float> seen;
  ASSERT_TRUE(PumpUntil(h, [&] {
    if (slider) seen.push_back(slider->value);
    return !loads.empty();
  }));
  EXPECT_EQ(loads.front(), "TestEmpty");
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.front(), 0.1f);  // the file is being read
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(StartPanelTest, TheTestLoadsOpenTheEmptyScenesWhoseButtonGoesHome) {
  for (std::string scene : {"TestEmpty", "TestEmpty2"}) {
    SCOPED_TRACE(scene);
    GoHome();
    if (scene == "TestEmpty")
      panel->LoadTest();
    else
      panel->LoadTest2();
    ASSERT_TRUE(LoadedScene(scene));
    h.RunFor(0.1);
    EXPECT_EQ(World::Current().activeScene().name, scene);
    auto* home = GameObject::Find("Canvas/Home");
    ASSERT_TRUE(home);
    h.Tap(CenterOf(home->GetComponent<Button>()));
    h.RunFor(0.1);
    EXPECT_EQ(World::Current().activeScene().name, "Start");
  }
}

TEST_F(StartPanelTest, TheGoodsSortRenderingSettingsAreOnForGoodsSortAndOffForTugwick) {
  auto goodsSort = UI::AssetsManagement::AssetsManager::Instance()->goodsSortPipeline;
  ASSERT_TRUE(goodsSort);
  EXPECT_NE(goodsSort->skyTop, RenderPipelineAsset().skyTop);  // it is a look of its own
  EXPECT_FALSE(GraphicsSettings::renderPipelineAsset());
  h.Tap(CenterOf(panel->goodsSortBtn.get()));
  EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), goodsSort);
  ASSERT_TRUE(LoadedScene("Main"));
  GoHome();  // back through the home button's scene: the settings stay
  EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), goodsSort);
  h.Tap(CenterOf(panel->tugwickBtn.get()));
  EXPECT_FALSE(GraphicsSettings::renderPipelineAsset());
  ASSERT_TRUE(LoadedScene("MainScene"));
  GoHome();
  h.Tap(CenterOf(panel->goodsSortBtn.get()));
  EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), goodsSort);
}

TEST_F(StartPanelTest, WithoutAHostPrivacyOpensAModalPanelThatCloses) {
  auto* privacy = panel->privacyPanel.get();
  ASSERT_TRUE(privacy);
  EXPECT_EQ(privacy->transform()->localScale->x, 0);
  h.Tap(CenterOf(panel->privacyBtn.get()));
  h.RunFor(0.4);
  EXPECT_FLOAT_EQ(privacy->transform()->localScale->x, 1);
  EXPECT_TRUE(h.world().System<engine::HostBridge>().recorder()->calls.empty());
  h.Tap(CenterOf(panel->goodsSortBtn.get()));  // beneath the open panel: not taken
  h.RunFor(0.3);
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(panel->loading->activeSelf());
  h.Tap(CenterOf(GameObject::Find("Canvas/PrivacyPanel/Box/Close")->GetComponent<Button>()));
  h.RunFor(0.4);
  EXPECT_FLOAT_EQ(privacy->transform()->localScale->x, 0);
  h.Tap(CenterOf(panel->goodsSortBtn.get()));
  EXPECT_TRUE(LoadedScene("Main"));
}

TEST_F(StartPanelTest, WithAHostPrivacyAsksForItsAgreementView) {
  SystemInfo::facts().platform = RuntimePlatform::Android;
  h.Tap(CenterOf(panel->privacyBtn.get()));
  h.RunFor(0.4);
  EXPECT_EQ(h.world().System<engine::HostBridge>().recorder()->methods(),
            std::vector<std::string>{"showAgreedmentView"});
  EXPECT_EQ(panel->privacyPanel->transform()->localScale->x, 0);
}

TEST_F(StartPanelTest, MoreGamesChangesNothing) {
  h.Tap(CenterOf(panel->moreGameBtn.get()));
  h.RunFor(0.3);
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(panel->loading->activeSelf());
  EXPECT_TRUE(panel->tugwickBtn->gameObject()->activeSelf());
}

namespace {

// The notice's text on the panel, or "" when there is none.
std::string SavingNotice() {
  auto* panel = FindObjectOfType<StartPanelUI>();
  if (!panel) return "(no panel)";
  Transform* strip = panel->transform()->Find(StartPanelUI::SAVING_NOTICE);
  if (!strip || !strip->gameObject()->activeInHierarchy()) return "";
  return strip->Find("Text")->gameObject()->GetComponent<Text>()->text;
}

struct SavingCase {
  const char* name;
  void (*before)(const std::string& file);  // runs before the world opens its store
  void (*during)(Harness& h);               // runs once the store is open, before "Start"
  const char* notice;                       // part of the notice, or "" for none
};

}  // namespace

// A data folder whose store cannot keep the progress says so on the start panel in one line, as
// long as it is so: another copy holding the store, a read-only store, a write that failed.
TEST(StartPanelSaving, TheStartPanelSaysWhenProgressCannotBeSaved) {
  static std::unique_ptr<PreferenceStore> other;
  const SavingCase cases[] = {
      {"a store of its own", nullptr, nullptr, ""},
      {"another copy holds the store", [](const std::string& f) { other = std::make_unique<PreferenceStore>(f); },
       nullptr, "存档正被另一个游戏窗口使用"},
      {"a read-only store",
       [](const std::string& f) {
         PreferenceStore(f).SetInt("x", 1);
         std::filesystem::permissions(f, std::filesystem::perms::owner_read);
       },
       nullptr, "存档无法读写"},
      {"a write failed on a full disk", nullptr,
       [](Harness& h) {
         DiskFull full(1);
         h.world().System<PreferenceStore>().SetString("big", std::string(100000, 'x'));
       },
       "磁盘已满"},
  };
  for (const SavingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempContent data("saving-notice");
    const std::string file = (data.path() / "prefs.sqlite").string();
    if (c.before) c.before(file);
    {
      RegisterStartupTypes();
      RegisterDebugTypes();
      HarnessOptions o;
      o.dataDir = data.path().string();
      Harness h(o);
      AppSettings::Current() = UnreachableSettings();
      h.world().System<PreferenceStore>();
      if (c.during) c.during(h);
      ASSERT_TRUE(h.LoadScene("Start"));
      h.RunFor(1.6);
      std::string notice = SavingNotice();
      if (*c.notice)
        EXPECT_NE(notice.find(c.notice), std::string::npos) << notice;
      else
        EXPECT_EQ(notice, "");
      if (*c.notice) EXPECT_EQ(notice.find("进度无法保存"), 0u) << notice;
    }
    other.reset();
    std::error_code ec;  // the folder goes with `data`, the read-only store too
    std::filesystem::permissions(file, std::filesystem::perms::owner_all, ec);
  }
}
