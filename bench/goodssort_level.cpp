// Goods Sort: building the largest level of the table, the deal's cost per good as the shelves grow
// (3, 6 and 12 shelves: the same time per good at each means it grows linearly), one frame while a
// good is dragged, and one with a combo label and flying stars.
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

// A fresh generator on the same scene, the previous level's shelves gone: ready for SetData and Init.
Level::LevelManager* FreshGenerator(LevelWorld& w) {
  for (auto* c : engine::FindObjectsOfType<GamePlay::Container>())
    engine::Destroy(c->transform()->root()->gameObject());
  engine::GameObject* root = Level::LevelManager::Instance()->gameObject();
  engine::Destroy(Level::LevelManager::Instance());
  w.h.Frame();
  auto* lm = root->AddComponent<Level::LevelManager>();
  lm->StopAllCoroutines();
  lm->startEmptySlotCount = 12;
  GamePlay::Player::Instance()->levelGoodCleared = 0;
  return lm;
}

// Deals `level` again and again; counts its shelves and goods.
void DealRepeatedly(benchmark::State& state, LevelWorld& w, int level) {
  size_t shelves = 0, goods = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Level::LevelManager* lm = FreshGenerator(w);
    state.ResumeTiming();
    lm->SetData(level);
    lm->Init();
    benchmark::DoNotOptimize(lm->totalGoodAmounts);
    shelves = lm->ContainerList().size();
    goods = static_cast<size_t>(lm->totalGoodAmounts);
  }
  state.counters["shelves"] = static_cast<double>(shelves);
  state.counters["goods"] = static_cast<double>(goods);
  state.counters["per_good"] = benchmark::Counter(static_cast<double>(goods * state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel("level " + std::to_string(level));
}

void BM_BuildLargestLevel(benchmark::State& state) {
  LevelWorld w;
  w.Build();
  DealRepeatedly(state, w, w.level);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

// The first level of the table dealt on `shelves` shelves (the nearest count there is otherwise).
int LevelWithShelves(LevelWorld& w, size_t shelves) {
  int best = 2;
  size_t bestOff = SIZE_MAX;
  const int rows = PlatformSDK::DataManager::Instance()->levelCount();
  for (int level = 2; level <= rows && bestOff > 0; ++level) {
    Level::LevelManager* lm = FreshGenerator(w);
    lm->SetData(level);
    lm->Init();
    size_t n = lm->ContainerList().size(), off = n > shelves ? n - shelves : shelves - n;
    if (off < bestOff) {
      bestOff = off;
      best = level;
    }
  }
  return best;
}

void BM_DealPerGood(benchmark::State& state) {
  LevelWorld w;
  w.Build();
  DealRepeatedly(state, w, LevelWithShelves(w, static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_DealPerGood)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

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
