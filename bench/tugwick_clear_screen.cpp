// Tugwick: one frame of the clear screen while its needle sweeps and 30 coins fly to the
// counter (the shipped level scene, headless).
#include <benchmark/benchmark.h>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "framework/pref_data.h"
#include "framework/ui_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/ui/game_clear_panel.h"

namespace {

using namespace Tugwick;

constexpr int COINS = 30;

void BM_ClearScreenFrameNeedleAnd30Coins(benchmark::State& state) {
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 1.0 / 60;
    return o;
  }()};
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  RegisterTugwickTypes();
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  GameExtension::PrefInt("TUGWICK_LAST_LEVEL").SetValue(0);
  h.LoadScene("MainScene");
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  GameController::gameConfig() = &GameConfigHolder::Instance()->levelGameConfig;
  h.LoadScene("LevelGame");
  GameController* gc = nullptr;
  h.RunUntil([&] { return (gc = GameController::Instance()) && gc->IsLevelReady(); }, 30);
  gc->ForceMoveOutPin(100);
  auto* panel = engine::GameObject::Find("Canvas/ClearPanel")->GetComponent<UI::GameClearPanel>();
  h.RunUntil([&] { return panel->bonusBar->IsNeedleMoving() && panel->transform()->localScale.get().x > 0.99f; }, 10);
  int inFlight = 0;
  // A burst of the size the take button sends, flying while the needle still sweeps.
  auto burst = [&] {
    MoneyAnim::AnimBuilder b = panel->coinAnim->GetAnimBuilder();
    b.instanceCount = COINS;
    b.animRadius = 100;
    b.endAngle = 360;
    b.flyingTweenInterval = 0.01f;
    b.onFlyingEnd = [&] { --inFlight; };
    inFlight += COINS;
    b.Build();
    h.RunFor(0.72 + 0.01 * COINS);  // spread, then every coin on its way
  };
  burst();
  for (auto _ : state) {
    if (inFlight < COINS) {  // the last ones landed: a new burst, not timed
      state.PauseTiming();
      h.RunUntil([&] { return inFlight == 0; }, 5);
      burst();
      state.ResumeTiming();
    }
    h.Frame();
  }
  state.counters["needle"] = panel->bonusBar->IsNeedleMoving();
}
BENCHMARK(BM_ClearScreenFrameNeedleAnd30Coins)->Unit(benchmark::kMicrosecond);

}  // namespace
