// Screenshots of the Goods Sort loading screen, main menu and every dialog, a level in play and the
// magic wand's sparkle, taken in the desktop window for
// docs/. The menus are pressed where they are drawn; the states a dialog answers (no move left,
// the countdown run out, the level passed) are brought about through the game's own operations.
// Progress lives in memory only. Run under Xvfb by tools/goodssort_dialog_shots.sh.
//
// With --points it plays the tutorial level headless instead and prints where a finger goes in
// a window of the desktop size (540 x 960, origin top left), for tools/goodssort_window_check.sh:
// "level X Y" (the menu's level button), "drag1 X Y X Y" and "drag2 X Y X Y" (the tutorial hand's
// two gestures, from its own targets), "next X Y" (the level-passed panel's next button) and
// "levellabel X0 Y0 X1 Y1" (the box of the level screen's level label), "menu:NAME X Y" for
// each menu button that keeps the menu on screen and "level:NAME X Y" for each level button that
// opens a dialog.
//
//   goodssort-dialog-shots OUTPUT_FOLDER
//   goodssort-dialog-shots --points
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ads/ads_types.h"
#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/widget_renderer.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/level_records.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/container.h"
#include "goodssort/level/good.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/level_ui_manager.h"
#include "goodssort/ui/modal_panel.h"
#include "goodssort/ui/trail_anim.h"
#include "resources/driving_remote_game_config.h"

namespace {

using GamePlay::Player;

std::filesystem::path out;
int failures = 0;

engine::GameObject* Find(const std::string& path) {
  size_t slash = path.find('/');
  engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
  if (root && slash != std::string::npos) {
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    root = t ? t->gameObject() : nullptr;
  }
  if (!root) {
    engine::Log::Error("goodssort-dialog-shots: nothing at {}", path);
    ++failures;
  }
  return root;
}

// Where the widget at `path` is drawn (screen pixels, origin bottom left).
engine::Vector2 Center(const std::string& path) {
  engine::GameObject* go = Find(path);
  if (!go) return {};
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 c[4];
  static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void Press(engine::Harness& h, const std::string& path) {
  if (!Find(path)) return;
  h.Tap(Center(path));
  h.RunFor(0.6);  // the dialog's entrance
}

void Shot(engine::Harness& h, const std::string& name, double settle = 0.4) {
  h.RunFor(settle);
  std::string file = (out / (name + ".png")).string();
  if (h.world().backend().SaveScreenshot(file)) {
    std::printf("%s\n", file.c_str());
  } else {
    engine::Log::Error("goodssort-dialog-shots: {} not saved", file);
    ++failures;
  }
}

void Hide(const std::string& path) {
  if (engine::GameObject* go = Find(path)) go->SetActive(false);
}

bool WaitForLevel(engine::Harness& h) {
  bool built = h.RunUntil(
      [] {
        auto* lm = Level::LevelManager::Instance();
        auto* tm = GamePlay::Time::TimeManager::Instance();
        return lm && lm->isLevelInited && tm && tm->levelTimer;
      },
      20);
  h.RunFor(1.0);
  return built;
}

// The level's last triple: three front-row goods made alike, cleared by the hint.
void PassLevel(engine::Harness& h) {
  std::vector<GamePlay::Good*> front;
  for (GamePlay::Container* c : Level::LevelManager::Instance()->ContainerList())
    for (auto& g : c->goodList)
      if (g && front.size() < 3) front.push_back(g.get());
  for (GamePlay::Good* g : front) g->goodData->goodType = front[0]->goodData->goodType;
  Player* p = Player::Instance();
  p->levelGoodCleared = Level::LevelManager::Instance()->totalGoodAmounts - 3;
  p->hintAmount = 1;
  Press(h, "Canvas/BottomPanel/Hint");
  h.RunFor(1.5);
}

void MainMenu(engine::Harness& h) {
  // The loading screen while the tables load, with the notice the remote switches allow.
  DrivingRemoteGameConfig switches;
  switches.isAudit = false;
  DrivingRemoteGameConfig::SetInstance(switches);
  h.world().LoadScene("Main");
  h.RunFor(0.5);
  Shot(h, "goodssort-loading", 0);
  h.RunUntil(
      [] { return PlatformSDK::DataManager::Instance() && PlatformSDK::DataManager::Instance()->isLoadFinished; }, 20);
  h.RunFor(1.0);
  Shot(h, "goodssort-main-menu");
  Press(h, "Canvas/TopBar/Settings");
  Shot(h, "goodssort-settings");
  Press(h, "Canvas/SettingsPanel/Box/CloseButton");
  Press(h, "Canvas/TopBar/GoldPill/AddMoney");
  Shot(h, "goodssort-gold-offer");
  Press(h, "Canvas/GetGoldPanel/Box/CloseButton");
  Player::Instance()->AddHealth(-3);
  Press(h, "Canvas/TopBar/LivesPill/AddHealth");
  Shot(h, "goodssort-lives-offer");
  Press(h, "Canvas/GetHealthPanel/Box/CloseButton");
  Press(h, "Canvas/BottomPanel/RankTab");
  Shot(h, "goodssort-ranking");
  Press(h, "Canvas/BottomPanel/HomeTab");
  Press(h, "Canvas/MainPanel/MoreGame");
  Shot(h, "goodssort-more-games");
  Press(h, "Canvas/MoreGamePanel/Box/CloseButton");
}

void LevelScreen(engine::Harness& h) {
  Press(h, "Canvas/MainPanel/LevelButton");
  if (!WaitForLevel(h)) {
    engine::Log::Error("goodssort-dialog-shots: the level did not build");
    ++failures;
    return;
  }
  Press(h, "Canvas/UpperPanel/PauseButton");
  Shot(h, "goodssort-pause");
  Press(h, "Canvas/PausePanel/Box/Continue");
  Press(h, "Canvas/UpperPanel/SettingButton");
  Shot(h, "goodssort-level-settings");
  Press(h, "Canvas/SettingsPanel/Box/CloseButton");

  Player* p = Player::Instance();
  p->magicWandAmount = 0;
  p->AddGold(-p->goldAmount + 320);
  Press(h, "Canvas/BottomPanel/Magic");
  Shot(h, "goodssort-buy-prop");
  Press(h, "Canvas/PropPanel/Box/GoldButton");
  Shot(h, "goodssort-buy-prop-too-little-gold", 0);  // while the hint still shows
  Press(h, "Canvas/GetGoldPanel/Box/CloseButton");
  Press(h, "Canvas/PropPanel/Box/CloseButton");

  auto* lm = Level::LevelManager::Instance();
  p->levelGoodCleared = lm->totalGoodAmounts / 3 / 2 * 3;
  Utilities::UEventHandler::OnGameFail();
  h.RunFor(1.2);  // the lives countdown reaches the panel
  Shot(h, "goodssort-fail");
  Hide("Canvas/FailPanel");
  p->levelGoodCleared = 0;

  GamePlay::Time::TimeManager::Instance()->levelTimeCalculator.Set(0, 1);
  h.RunFor(2.2);
  Shot(h, "goodssort-time-out");
  Press(h, "Canvas/TimeOutPanel/Box/Continue");

  p->productUnlockProgress = p->unlockDistance - 2;  // this pass does not unlock
  p->levelStar = 7;
  PassLevel(h);
  Shot(h, "goodssort-victory");
  Press(h, "Canvas/VictoryPanel/Box/NextLevel");
  if (!WaitForLevel(h)) return;
  p->productUnlockProgress = p->unlockDistance - 1;  // this one does
  PassLevel(h);
  Shot(h, "goodssort-unlock");

  // A level with a one-way shelf and its counter, in play; then the magic wand's sparkle.
  Press(h, "Canvas/UnlockNewGoodPanel/Box/Continue");
  p->currentLevel = 18;
  p->SetAllData();
  Press(h, "Canvas/VictoryPanel/Box/NextLevel");
  if (!WaitForLevel(h)) return;
  Shot(h, "goodssort_level");
  p->magicWandAmount = 1;
  h.Tap(Center("Canvas/BottomPanel/Magic"));
  Shot(h, "goodssort-magic", 0.2);
}

void RegisterTypes() {
  engine::RegisterEngineTypes();
  SDKExtension::RegisterAdsTypes();
  GoodsSort::RegisterGoodsSortTypes();
}

// Screen points (origin bottom left) as a window's (origin top left).
void Print(const char* name, std::initializer_list<engine::Vector2> points, float height) {
  std::printf("%s", name);
  for (engine::Vector2 p : points) std::printf(" %d %d", static_cast<int>(p.x), static_cast<int>(height - p.y));
  std::printf("\n");
}

int Points() {
  engine::Harness h;
  RegisterTypes();
  // Tables read on the main thread: the run depends on no worker's pace (a busy machine).
  PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  const float height = static_cast<float>(h.world().backend().ScreenHeight());
  h.world().LoadScene("Main");
  h.RunUntil(
      [] { return PlatformSDK::DataManager::Instance() && PlatformSDK::DataManager::Instance()->isLoadFinished; }, 20);
  h.RunFor(0.5);
  Print("level", {Center("Canvas/MainPanel/LevelButton")}, height);
  // The menu's buttons that stay on its screen (each opens a dialog or a page), for the click check.
  for (const char* path :
       {"Canvas/TopBar/Settings", "Canvas/TopBar/GoldPill/AddMoney", "Canvas/TopBar/LivesPill/AddHealth",
        "Canvas/MainPanel/MoreGame", "Canvas/BottomPanel/RankTab", "Canvas/BottomPanel/HomeTab"}) {
    std::string name = std::string("menu:") + (std::strrchr(path, '/') + 1);
    Print(name.c_str(), {Center(path)}, height);
  }
  Press(h, "Canvas/MainPanel/LevelButton");
  if (!WaitForLevel(h)) return 1;
  // The level screen's buttons that open its dialogs, for the back key check.
  for (const char* path :
       {"Canvas/UpperPanel/PauseButton", "Canvas/UpperPanel/SettingButton", "Canvas/BottomPanel/Magic"}) {
    std::string name = std::string("level:") + (std::strrchr(path, '/') + 1);
    Print(name.c_str(), {Center(path)}, height);
  }
  auto* hand = engine::FindObjectOfType<GamePlay::TrailAnim>();
  engine::Camera* cam = engine::Camera::main();
  if (!hand || !cam || !hand->hand1StartTf || !hand->hand2StartTf) {
    engine::Log::Error("goodssort-dialog-shots: the tutorial hand has no gestures");
    return 1;
  }
  auto screen = [&](const engine::Handle<engine::Transform>& t) {
    engine::Vector3 p = cam->WorldToScreenPoint(t->position());
    return engine::Vector2{p.x, p.y};
  };
  const engine::Vector2 gestures[2][2] = {{screen(hand->hand1StartTf), screen(hand->hand1EndTf)},
                                          {screen(hand->hand2StartTf), screen(hand->hand2EndTf)}};
  for (int k = 0; k < 2; ++k) {
    Print(k == 0 ? "drag1" : "drag2", {gestures[k][0], gestures[k][1]}, height);
    h.Drag(gestures[k][0], gestures[k][1], 6);
    h.RunFor(1.0);
  }
  if (!h.RunUntil([] { return UI::LevelUIManager::IsShown(UI::LevelUIManager::Instance()->victoryPanel); }, 5)) {
    engine::Log::Error("goodssort-dialog-shots: the tutorial's two gestures did not pass it");
    return 1;
  }
  h.RunFor(1.5);
  Print("next", {Center("Canvas/VictoryPanel/Box/NextLevel")}, height);
  // The level label's box (left top, right bottom): where "Lv.2" must show after next.
  if (engine::GameObject* label = Find("Canvas/UpperPanel/Level")) {
    engine::Vector3 c[4];
    static_cast<engine::RectTransform*>(label->transform())->GetWorldCorners(c);
    Print("levellabel", {{c[1].x, c[1].y}, {c[3].x, c[3].y}}, height);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  if (argc == 2 && std::string(argv[1]) == "--points") return Points();
  if (argc != 2) {
    std::fprintf(stderr, "usage: goodssort-dialog-shots OUTPUT_FOLDER | --points\n");
    return 2;
  }
  out = argv[1];
  std::filesystem::create_directories(out);
  engine::HarnessOptions o;
  o.wallClock = std::chrono::system_clock::now();
  o.backend = []() -> std::unique_ptr<engine::Backend> {
    engine::SdlOptions so;
    so.audio = false;
    so.msaa = 4;
    auto backend = std::make_unique<engine::SdlBackend>(so);
    if (!backend->ok()) {
      engine::Log::Error("goodssort-dialog-shots: no window ({})", backend->error());
      return nullptr;
    }
    backend->AddOverlay(std::make_unique<engine::WidgetRenderer>());
    return backend;
  };
  engine::Harness h(o);
  if (h.world().backend().Name() != std::string("sdl")) return 1;
  RegisterTypes();
  // The Goods Sort look, as the start panel sets it on the way in.
  engine::GraphicsSettings::renderPipelineAsset() =
      engine::Resources::Load<engine::RenderPipelineAsset>("Rendering/GoodsSort");
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  // A player some way into the game: a few passed levels for the ranking page.
  Player::WriteInt("level", 7);
  Player::WriteInt("star", 38);
  for (auto [level, stars] : {std::pair{3, 9}, {5, 12}, {6, 4}, {4, 7}}) Data::LevelRecords::Record(level, stars);
  MainMenu(h);
  LevelScreen(h);
  return failures == 0 ? 0 : 1;
}
