// One tween step of 10,000 running tweens (target: well under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kStep = 1.0f / 60;

// Moves of 10,000 transforms, looping forever so every step does full work.
void BM_StepTenThousandTransformTweens(benchmark::State& state) {
  engine::Harness h;
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform* t = engine::GameObject::Create("T")->transform();
    engine::DOLocalMove(t, {1, 2, 3}, 1.0f + static_cast<float>(i % 7) * 0.1f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::TweenManager& tweens = h.world().System<engine::TweenManager>();
  for (auto _ : state) tweens.Update(kStep, kStep);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepTenThousandTransformTweens)->Unit(benchmark::kMicrosecond);

// The same count as 1,000 sequences of ten moves each.
void BM_StepThousandSequencesOfTen(benchmark::State& state) {
  engine::Harness h;
  for (int i = 0; i < kTweens / 10; ++i) {
    engine::Transform* t = engine::GameObject::Create("T")->transform();
    engine::Sequence s = engine::DOTween::Sequence();
    for (int k = 0; k < 10; ++k) s.Append(engine::DOLocalMoveX(t, static_cast<float>(k), 0.1f));
    s.SetLoops(-1);
  }
  engine::TweenManager& tweens = h.world().System<engine::TweenManager>();
  for (auto _ : state) tweens.Update(kStep, kStep);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepThousandSequencesOfTen)->Unit(benchmark::kMicrosecond);

// Plain float tweens: the cost of the tween clock without a transform behind it.
void BM_StepTenThousandFloatTweens(benchmark::State& state) {
  engine::Harness h;
  std::vector<float> values(kTweens);
  for (float& v : values)
    engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1).SetLoops(-1, engine::LoopType::Yoyo);
  engine::TweenManager& tweens = h.world().System<engine::TweenManager>();
  for (auto _ : state) tweens.Update(kStep, kStep);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepTenThousandFloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
