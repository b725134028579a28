// The shipped Goods Sort scenes with an ad player whose videos are watched or not as the test
// says; widgets are pressed where they are drawn, as a player's finger would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/total_scene_manager.h"
#include "goodssort/ui/level_ui_manager.h"
#include "goodssort/ui/modal_panel.h"

namespace gs_test {

// Grants a reward only while `watched` is set, as a player who watches (or skips) the video;
// counts what the screens ask of it.
class VideoAD : public SDKExtension::StubAD {
 public:
  bool watched = true;
  int rewardsAsked = 0, bannersShown = 0, bannersClosed = 0, nativesShown = 0, intersShown = 0;
  void ShowReward(SDKExtension::Callback reward, SDKExtension::EventHolderPtr) override {
    ++rewardsAsked;
    if (watched && reward) reward();
  }
  void ShowBanner(SDKExtension::EventHolderPtr) override { ++bannersShown; }
  void CloseBanner() override { ++bannersClosed; }
  void ShowNative(SDKExtension::EventHolderPtr) override { ++nativesShown; }
  void ShowInter(SDKExtension::EventHolderPtr) override { ++intersShown; }
};

class PanelFixture : public ::testing::Test {
 protected:
  engine::Harness h;
  std::shared_ptr<VideoAD> ads = std::make_shared<VideoAD>();

  void SetUp() override {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    GoodsSort::RegisterGoodsSortTypes();
    PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();  // no worker thread
    SDKExtension::SDKListener::Init(ads);
    // The start panel's scene is the start-up's, which these tests do not link: an empty stand-in.
    h.world().SetSceneBuilder([](engine::World& w, const std::string& name, engine::Scene& scene) {
      return name == "Start" || engine::SceneReader::LoadScene(w, name, scene);
    });
  }

  engine::PreferenceStore& prefs() { return h.world().System<engine::PreferenceStore>(); }
  static GamePlay::Player* player() { return GamePlay::Player::Instance(); }
  static UI::LevelUIManager* ui() { return UI::LevelUIManager::Instance(); }
  static GamePlay::Time::TimeManager* clocks() { return GamePlay::Time::TimeManager::Instance(); }

  // The main menu, its tables loaded.
  void OpenMenu() {
    ASSERT_TRUE(h.LoadScene("Main"));
    ASSERT_TRUE(h.RunUntil([] { return PlatformSDK::DataManager::Instance()->isLoadFinished; }, 5));
    h.Frame();
  }
  // Level `level` entered from the main menu, its goods dealt and its countdown running.
  void OpenLevel(int level) {
    prefs().SetInt("level", level);
    OpenMenu();
    Press("Canvas/MainPanel/LevelButton");
    ASSERT_TRUE(WaitForLevel());
  }
  bool WaitForLevel() {
    bool built = h.RunUntil(
        [] {
          auto* lm = Level::LevelManager::Instance();
          auto* tm = GamePlay::Time::TimeManager::Instance();
          return lm && lm->isLevelInited && tm && tm->levelTimer;
        },
        10);
    h.Frame();
    return built;
  }
  // The next scene asked for has been built.
  bool WaitForScene(const std::string& name) {
    h.RunUntil([&] { return engine::SceneManager::GetActiveScene().name == name; }, 5);
    h.Frame();
    return engine::SceneManager::GetActiveScene().name == name;
  }

  // The object at `path` from an active scene root, shown or not.
  static engine::GameObject* Find(const std::string& path) {
    size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    engine::Transform* t =
        root && slash != std::string::npos ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
    engine::GameObject* go = slash == std::string::npos ? root : t ? t->gameObject() : nullptr;
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  static bool Shown(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  static std::string Label(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no label at " + path + ">";
  }
  // Where the widget is drawn: the centre of its rectangle on screen.
  static engine::Vector2 Center(engine::GameObject* go) {
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // A finger on the widget at `path`, once the dialogs' entrance has ended.
  void Press(const std::string& path) {
    h.RunFor(UI::ModalPanel::ENTER_TIME + 0.05);
    engine::GameObject* go = Find(path);
    if (!go) return;
    h.Tap(Center(go));
    h.Frame();
  }
};

}  // namespace gs_test
