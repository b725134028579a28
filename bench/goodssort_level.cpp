// Goods Sort: building the largest level of the table, one frame while a good is dragged, and one
// with a combo label and flying stars.
// Run: build-rel/bin/bench_goodssort (Release, -DPOCKETDUO_BENCH=ON).
#include <benchmark/benchmark.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/container.h"
#include "goodssort/level/game_manager.h"
#include "goodssort/level/good.h"
#include "goodssort/level/level_manager.h"

namespace {

// The row of the table with the most groups, as a 1-based level.
int LargestLevel() {
  auto* dm = PlatformSDK::DataManager::Instance();
  int best = 2, groups = -1;
  for (int row = 1; row < dm->levelCount(); ++row) {
    int g = dm->LoadConfig(row).levelGroupAmount;
    if (g > groups) {
      groups = g;
      best = row + 1;
    }
  }
  return best;
}

struct LevelWorld {
  engine::Harness h;
  int level = 2;
  LevelWorld() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    GoodsSort::RegisterGoodsSortTypes();
    PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();
    h.LoadScene("Level");
    h.RunUntil([] { return Level::LevelManager::Instance() && Level::LevelManager::Instance()->isLevelInited; }, 10);
    level = LargestLevel();
    h.world().System<engine::PreferenceStore>().SetInt("level", level);
  }
  Level::LevelManager* Build() {
    h.LoadScene("Level");
    h.RunUntil([] { return Level::LevelManager::Instance() && Level::LevelManager::Instance()->isLevelInited; }, 10);
    return Level::LevelManager::Instance();
  }
};

void BM_BuildLargestLevel(benchmark::State& state) {
  LevelWorld w;
  w.Build();
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh generator on the same scene: the previous level's shelves go first.
    for (auto* c : engine::FindObjectsOfType<GamePlay::Container>())
      engine::Destroy(c->transform()->root()->gameObject());
    engine::GameObject* root = Level::LevelManager::Instance()->gameObject();
    engine::Destroy(Level::LevelManager::Instance());
    w.h.Frame();
    auto* lm = root->AddComponent<Level::LevelManager>();
    lm->StopAllCoroutines();
    lm->startEmptySlotCount = 12;
    GamePlay::Player::Instance()->levelGoodCleared = 0;
    state.ResumeTiming();
    lm->SetData(w.level);
    lm->Init();
    benchmark::DoNotOptimize(lm->totalGoodAmounts);
  }
  state.SetLabel("level " + std::to_string(w.level));
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileDragging(benchmark::State& state) {
  LevelWorld w;
  Level::LevelManager* lm = w.Build();
  GamePlay::Good* good = nullptr;
  for (auto* c : lm->ContainerList())
    for (auto& g : c->goodList)
      if (g && !good) good = g.get();
  w.h.RunFor(1.0);
  engine::Vector2 from = w.h.ScreenOf(good->transform()->position());
  w.h.Press(from);
  int i = 0;
  for (auto _ : state) w.h.MoveTo({from.x + static_cast<float>(i++ % 40), from.y + 20});
  w.h.Release();
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMicrosecond);

// One frame of the level screen while a combo label grows and fades and three stars fly to the
// counter; they are started again (outside the timing) whenever they have gone.
void BM_FrameWithComboAndStars(benchmark::State& state) {
  LevelWorld w;
  w.Build();
  w.h.RunFor(1.0);
  GameManager* gm = GameManager::Instance();
  engine::Transform* stars = engine::GameObject::Find("Canvas/Canvas1920")->transform();
  engine::Transform* combos = gm->combosParent.get();
  engine::Vector3 middle{270, 480, 0};
  for (auto _ : state) {
    if (stars->childCount() < 3 || combos->childCount() < 1) {
      state.PauseTiming();
      if (stars->childCount() < 3) gm->GenerateStar(middle);
      if (combos->childCount() < 1)
        gm->StartCoroutine(gm->ComboIE(engine::Instantiate(*gm->comboPrefabs[1], middle, {}, combos)));
      state.ResumeTiming();
    }
    w.h.Frame();
  }
}
BENCHMARK(BM_FrameWithComboAndStars)->Unit(benchmark::kMicrosecond);

}  // namespace
