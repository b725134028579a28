// Goods Sort dialogs: opening each one (its show, which fills it, plus the frame in which its
// entrance starts) on the shipped level scene and main menu. One 60 Hz frame of logic is the
// budget. Run: build-bench/bin/bench_goodssort --benchmark_filter=Open (Release).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/level_ui_manager.h"

namespace {

struct PanelWorld {
  engine::Harness h;
  explicit PanelWorld(const char* scene) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    GoodsSort::RegisterGoodsSortTypes();
    PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();
    SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
    GamePlay::Player::WriteInt("level", 3);
    h.LoadScene(scene);
    h.RunUntil([] { return PlatformSDK::DataManager::Instance()->isLoadFinished; }, 10);
    h.RunUntil([] { return !Level::LevelManager::Instance() || Level::LevelManager::Instance()->isLevelInited; }, 10);
    h.RunFor(0.5);
  }
  static engine::GameObject* Panel(const std::string& path) {
    engine::Transform* t = engine::GameObject::Find("Canvas")->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

// Times `open` plus one frame; the panel at `path` is hidden again between rounds.
void Measure(benchmark::State& state, PanelWorld& w, const std::string& path, const std::function<void()>& open) {
  engine::GameObject* panel = PanelWorld::Panel(path);
  if (!panel) {
    state.SkipWithError(("no panel " + path).c_str());
    return;
  }
  for (auto _ : state) {
    open();
    w.h.Frame();
    state.PauseTiming();
    if (!panel->activeSelf()) state.SkipWithError(("not opened: " + path).c_str());
    panel->SetActive(false);
    w.h.Frame();
    state.ResumeTiming();
  }
}

void Show(const std::string& path) { PanelWorld::Panel(path)->SetActive(true); }

void BM_OpenLevelPanel(benchmark::State& state) {
  static const char* kPanels[] = {"PausePanel",     "SettingsPanel", "FailPanel",
                                  "TimeOutPanel",   "VictoryPanel",  "UnlockNewGoodPanel",
                                  "GetHealthPanel", "GetGoldPanel",  "PropPanel"};
  const std::string path = kPanels[state.range(0)];
  state.SetLabel(path);
  PanelWorld w("Level");
  if (path == "PropPanel") {
    // Opened as the prop bar does it: a new purchase behaviour attached and filled.
    GamePlay::Player::Instance()->hintAmount = 0;
    Measure(state, w, path, [] { UI::LevelUIManager::Instance()->bottomPanel->ClickHint(); });
  } else if (path == "FailPanel") {
    Measure(state, w, path, [] { Utilities::UEventHandler::OnGameFail(); });
  } else {
    Measure(state, w, path, [path] { Show(path); });
  }
}
BENCHMARK(BM_OpenLevelPanel)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_OpenMenuPanel(benchmark::State& state) {
  static const char* kPanels[] = {"SettingsPanel", "GetHealthPanel", "GetGoldPanel", "MoreGamePanel"};
  const std::string path = kPanels[state.range(0)];
  state.SetLabel(path);
  PanelWorld w("Main");
  Measure(state, w, path, [path] { Show(path); });
}
BENCHMARK(BM_OpenMenuPanel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// For scale: a frame of the level with no dialog open.
void BM_LevelFrameWithoutDialog(benchmark::State& state) {
  PanelWorld w("Level");
  for (auto _ : state) w.h.Frame();
}
BENCHMARK(BM_LevelFrameWithoutDialog)->Unit(benchmark::kMicrosecond);

}  // namespace
