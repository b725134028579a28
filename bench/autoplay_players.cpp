// The automatic players' rate through the runner: the first Goods Sort levels, and small and large
// Tugwick levels.
#include <benchmark/benchmark.h>

#include "app/autoplay/runner.h"

namespace {

// Adds up the levels asked for over all iterations, 3 x 20 = 60, and kIsRate divides that sum by
// the measured time.
void BM_GoodsSortAutoplayRate(benchmark::State& state) {
  int levels = 0;
  for (auto _ : state) {
    Autoplay::Options o;
    o.game = Autoplay::Game::GoodsSort;
    o.from = 2;
    o.levels = 20;
    // DoNotOptimize keeps the otherwise unused result, and so the run, from being optimized away.
    benchmark::DoNotOptimize(Autoplay::Run(o));
    levels += o.levels;
  }
  state.counters["levels/s"] = benchmark::Counter(levels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GoodsSortAutoplayRate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TugwickAutoplayLevels(benchmark::State& state) {
  int levels = static_cast<int>(state.range(1));
  for (auto _ : state) {
    Autoplay::Options o;
    o.game = Autoplay::Game::Tugwick;
    o.from = static_cast<int>(state.range(0));
    o.levels = levels;
    benchmark::DoNotOptimize(Autoplay::Run(o));
  }
  state.SetItemsProcessed(state.iterations() * levels);
}
// Each Args pair is the first level and the level count: {101, 5} starts at 101 and counts 5 items
// for its single iteration.
BENCHMARK(BM_TugwickAutoplayLevels)->Args({1, 20})->Args({101, 5})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
