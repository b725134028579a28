// Cost of the widget layout pass and of routing a pointer through a screen of widgets.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/harness.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

// A canvas with `rows` rows (a horizontal layout of 4 buttons with a label each) in a column,
// nested `depth` panels deep: about rows * 9 widgets.
GameObject* BuildScreen(World& w, int rows, int depth) {
  GameObject* canvas = w.CreateObject("Canvas", nullptr, TransformKind::Rect);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  Transform* parent = canvas->transform();
  for (int d = 0; d < depth; ++d) {
    GameObject* panel = w.CreateObject("Panel", parent, TransformKind::Rect);
    static_cast<RectTransform*>(panel->transform())->Stretch();
    parent = panel->transform();
  }
  parent->gameObject()->AddComponent<VerticalLayoutGroup>();
  for (int r = 0; r < rows; ++r) {
    GameObject* row = w.CreateObject("Row", parent, TransformKind::Rect);
    static_cast<RectTransform*>(row->transform())->sizeDelta = {1000, 20};
    row->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    for (int b = 0; b < 4; ++b) {
      GameObject* button = w.CreateObject("Button", row->transform(), TransformKind::Rect);
      static_cast<RectTransform*>(button->transform())->sizeDelta = {200, 20};
      button->AddComponent<Image>();
      button->AddComponent<Button>();
      GameObject* label = w.CreateObject("Label", button->transform(), TransformKind::Rect);
      static_cast<RectTransform*>(label->transform())->Stretch();
      label->AddComponent<Text>()->text = "label";
    }
  }
  return canvas;
}

void LayoutPass(benchmark::State& state) {
  Harness h;
  BuildScreen(h.world(), static_cast<int>(state.range(0)), 6);
  for (auto _ : state) {
    h.world().System<engine::UISystem>().Refresh();
    benchmark::DoNotOptimize(h.world().System<engine::UISystem>().drawList().data());
  }
  state.counters["widgets"] = static_cast<double>(h.world().System<engine::UISystem>().drawList().size());
}
BENCHMARK(LayoutPass)->Arg(10)->Arg(50);

// A frame in which the pointer moves over the screen while held (hit test, hover, drag routing).
void FrameWithPointerOverWidgets(benchmark::State& state) {
  Harness h;
  BuildScreen(h.world(), static_cast<int>(state.range(0)), 6);
  h.Press({100, 900});
  float x = 0;
  for (auto _ : state) {
    x = x > 500 ? 0 : x + 7;
    h.MoveTo({x, 900});
  }
}
BENCHMARK(FrameWithPointerOverWidgets)->Arg(50);

}  // namespace
