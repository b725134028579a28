// The automatic players' rate over the first Goods Sort levels and over small and large Tugwick levels.
#include <benchmark/benchmark.h>

#include "app/autoplay/goods_sort_player.h"
#include "app/autoplay/tugwick_player.h"
#include "engine/log.h"

namespace {

void BM_GoodsSortAutoplayRate(benchmark::State& state) {
  int levels = 0;
  for (auto _ : state) {
    GoodsSort::AutoplayOptions o;
    o.from = 2;
    o.levels = 20;
    GoodsSort::RunAutoplay(o);
    levels += o.levels;
  }
  state.counters["levels/s"] = benchmark::Counter(levels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GoodsSortAutoplayRate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TugwickAutoplayLevels(benchmark::State& state) {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  int levels = static_cast<int>(state.range(1));
  for (auto _ : state) {
    Tugwick::AutoplayOptions o;
    o.from = static_cast<int>(state.range(0));
    o.levels = levels;
    benchmark::DoNotOptimize(Tugwick::RunAutoplay(o));
  }
  state.SetItemsProcessed(state.iterations() * levels);
}
BENCHMARK(BM_TugwickAutoplayLevels)->Args({1, 20})->Args({101, 5})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
