// The event hub's hot paths: a raise every frame (the combo timer raises StopCombo each frame
// while no combo runs) and a subscriber switching on and off.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/world.h"
#include "goodssort/data/u_event_handler.h"

namespace {

struct Listener {
  int heard = 0;
  void Hear() { ++heard; }
};

void BM_RaiseToSubscribers(benchmark::State& state) {
  engine::World world;
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  for (auto& l : listeners) Utilities::UEventHandler::StopCombo().Add(&l, &Listener::Hear);
  for (auto _ : state) Utilities::UEventHandler::OnStopCombo();
  benchmark::DoNotOptimize(listeners.front().heard);
}
BENCHMARK(BM_RaiseToSubscribers)->Arg(1)->Arg(8)->Arg(64);

void BM_SubscribeAndUnsubscribe(benchmark::State& state) {
  engine::World world;
  std::vector<Listener> others(static_cast<size_t>(state.range(0)));
  for (auto& l : others) Utilities::UEventHandler::LevelPass().Add(&l, &Listener::Hear);
  Listener me;
  for (auto _ : state) {
    Utilities::UEventHandler::LevelPass().Add(&me, &Listener::Hear);
    Utilities::UEventHandler::LevelPass().Remove(&me, &Listener::Hear);
  }
}
BENCHMARK(BM_SubscribeAndUnsubscribe)->Arg(0)->Arg(8)->Arg(64);

}  // namespace
