// Tugwick's skin shop on the menu: making the panel with its nine slots (each slot's state from
// the stored skins), and opening it (the panel manager's open and the frame that shows it).
#include <benchmark/benchmark.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "framework/ui_manager.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/ui/shop_panel.h"

namespace {

using Tugwick::UI::ShopPanel;

struct Menu {
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 0.02;
    return o;
  }()};
  ShopPanel* shop = nullptr;

  Menu() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    RegisterTugwickTypes();
    h.LoadScene("MainScene");
    h.RunFor(0.2);
    shop = engine::GameObject::Find("Menu/ShopPanel")->GetComponent<ShopPanel>();
  }
};

// A copy of the menu's shop: nine slots filled from the skin list, each in its state.
void BM_ShopPanelCreate(benchmark::State& state) {
  Menu menu;
  engine::Transform* canvas = menu.shop->transform()->parent();
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(*menu.shop->gameObject(), canvas);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine::Destroy(copy);
    menu.h.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopPanelCreate)->Unit(benchmark::kMicrosecond);

// Opening the shop: the panel manager's open, then one frame of the menu with it showing.
void BM_ShopPanelOpen(benchmark::State& state) {
  Menu menu;
  auto* ui = GameExtension::UIManager::Instance();
  for (auto _ : state) {
    ui->OpenPanel(menu.shop, 0.25f);
    menu.h.Frame();
    state.PauseTiming();
    ui->ClosePanel(0.0f);
    menu.h.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopPanelOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
