// Tugwick: physics steps of the largest shipped level, building it, the build's cost per hook as
// the tangle grows (10, 50 and 150 hooks: the same time per hook at each means it grows linearly),
// and its fly-in.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/level_view.h"
#include "tugwick/register_tugwick_types.h"

namespace {

using namespace Tugwick;

// Counted from 1. The stored preference counts from 0, so the fixture below writes 119.
constexpr int LARGEST_LEVEL = 120;

// The level scene playing the largest level, ready for taps.
struct LargestLevel {
  engine::Harness h{[] {
    engine::HarnessOptions o;
    // Each frame advances 0.02 s, the same length as the physics step timed in
    // BM_FixedStepWithMovingHooks.
    o.step = 0.02;
    return o;
  }()};
  GameController* gc = nullptr;

  LargestLevel() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    RegisterTugwickTypes();
    // The level and the strategy are set before the scene loads, so that the controller starts on
    // this level.
    h.world().System<engine::PreferenceStore>().SetInt("TUGWICK_LAST_LEVEL", LARGEST_LEVEL - 1);
    GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
    h.LoadScene("LevelGame");
    // The condition also fills gc: it fetches the controller anew on each check until one exists
    // and reports its level ready.
    h.RunUntil([&] { return (gc = GameController::Instance()) && gc->IsLevelReady(); }, 30);
  }
  // Takes up to n hooks in list order that are not frozen and have a clear way out. The result is
  // shorter when fewer qualify, and its pointers are borrowed from the level, so they must not
  // outlive it.
  std::vector<HookController*> FreeHooks(size_t n) {
    std::vector<HookController*> out;
    for (auto& hook : gc->Level->Hooks())
      if (out.size() < n && !hook->IsFrozen() && HookView(hook.get()).FindWayOut().clear) out.push_back(hook.get());
    return out;
  }
};

// Times moving the chosen hooks plus one physics step. The positions are set by hand, so the pull
// itself is not part of the figure.
void BM_FixedStepWithMovingHooks(benchmark::State& state) {
  LargestLevel level;
  std::vector<HookController*> moving = level.FreeHooks(static_cast<size_t>(state.range(0)));
  for (HookController* hook : moving) hook->IsMoving = true;  // their contacts are live
  std::vector<engine::Vector3> start;
  for (HookController* hook : moving) start.push_back(hook->transform()->position());
  engine::PhysicsWorld& physics = level.h.world().System<engine::PhysicsWorld>();
  int i = 0;
  for (auto _ : state) {
    // The offset cycles through 0, 0.5, ... 3.5 and back to 0. It is added to the saved start
    // position, so hooks do not drift however many iterations run.
    float along = 0.5f * static_cast<float>(i++ % 8);  // inside their free way, so no contact ends a pull
    for (size_t k = 0; k < moving.size(); ++k)
      moving[k]->transform()->SetPosition(start[k] + moving[k]->hookHandle->GetMoveOutDirection() * along);
    physics.Step(0.02f);
  }
  state.counters["hooks"] = static_cast<double>(level.gc->Level->Hooks().size());
  // The number really moved, which can be below the requested argument.
  state.counters["moving"] = static_cast<double>(moving.size());
}
BENCHMARK(BM_FixedStepWithMovingHooks)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// Builds copies of `source` as the game builds a level: the copy, its hooks, their materials and
// the camera on them.
void BuildRepeatedly(benchmark::State& state, LargestLevel& level, const engine::GameObject& source) {
  engine::World& w = level.h.world();
  size_t hooks = 0;
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(source, level.gc->gameSpace.get());
    copy->SetActive(true);
    TugwickLevel* built = copy->GetComponent<TugwickLevel>();
    built->InitHooks();
    built->InitTutorialHooks();
    built->InitHooksMaterial(PinMaterialId::defaultMat);
    level.gc->Level = built;
    level.gc->InitCamera();
    hooks = built->Hooks().size();
    state.PauseTiming();
    engine::Destroy(copy);
    w.Frame();
    state.ResumeTiming();
  }
  state.counters["hooks"] = static_cast<double>(hooks);
  state.counters["per_hook"] = benchmark::Counter(static_cast<double>(hooks * state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BuildLargestLevel(benchmark::State& state) {
  LargestLevel level;
  BuildRepeatedly(state, level, *GameController::gameStrategy()->LevelPrototype()->gameObject());
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

// The largest level cut down to its first N hooks (kept inactive, as a level's source is).
void BM_BuildPerHook(benchmark::State& state) {
  LargestLevel level;
  const auto keep = static_cast<size_t>(state.range(0));
  TugwickLevel* prototype = GameController::gameStrategy()->LevelPrototype();
  engine::GameObject* cut = engine::Instantiate(*prototype->gameObject(), level.gc->gameSpace.get());
  cut->SetActive(false);
  size_t seen = 0;
  for (engine::Transform* child : cut->transform()->children())
    if (child->gameObject()->GetComponent<HookController>() && ++seen > keep) engine::Destroy(child->gameObject());
  level.h.world().Frame();
  if (seen < keep) {
    state.SkipWithError("the largest level has fewer hooks");
    return;
  }
  BuildRepeatedly(state, level, *cut);
}
BENCHMARK(BM_BuildPerHook)->Arg(10)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_FlyInFrame(benchmark::State& state) {
  LargestLevel level;
  std::shared_ptr<FlyInStartStrategy> fly;
  // Lists every hook as a tutorial hook and starts a fresh strategy. The list must be empty of
  // earlier entries, or each restart would add all hooks once more; hence the clear() before later
  // calls.
  auto restart = [&] {
    for (auto& hook : level.gc->Level->Hooks()) level.gc->Level->TutorialHooks().push_back(hook);
    fly = std::make_shared<FlyInStartStrategy>(1.0f, 2.0f);
    level.gc->RunStartStrategy(fly);
  };
  restart();
  int frames = 0;
  for (auto _ : state) {
    level.h.Frame();
    // 120 frames of 0.02 s make 2.4 s of game time per round.
    if (++frames == 120) {  // the fly-in is over: start it again
      state.PauseTiming();
      level.gc->Level->TutorialHooks().clear();
      restart();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FlyInFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The baseline: the level stands ready and the benchmark moves nothing, so the other frame times
// can be read against it.
void BM_IdleFrameLargestLevel(benchmark::State& state) {
  LargestLevel level;
  for (auto _ : state) level.h.Frame();
}
BENCHMARK(BM_IdleFrameLargestLevel)->Unit(benchmark::kMicrosecond);
}  // namespace
