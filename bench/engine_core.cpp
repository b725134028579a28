// Frame cost of the object model and the cost of copying a template.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/harness.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Both benchmarks register Spinner, a component with a tiny update, fill a fresh Harness with
// objects that carry it, and then time whole frames or Instantiate on a template tree.
class Spinner : public Component {
 public:
  float angle = 0;
  static void Describe(Fields<Spinner>& f) { f.Field("angle", &Spinner::angle); }

 protected:
  void Update() override { angle += Time::deltaTime(); }
};

void FrameWithActiveObjects(benchmark::State& state) {
  Register<Spinner>("BenchSpinner");
  Harness h;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("S")->AddComponent<Spinner>();
  h.Frame();
  for (auto _ : state) h.Frame();
}
BENCHMARK(FrameWithActiveObjects)->Arg(1000);

void CopyTemplate(benchmark::State& state) {
  Register<Spinner>("BenchSpinner");
  Harness h;
  GameObject* root = h.world().CreateTemplateRoot("Root");
  root->AddComponent<Spinner>();
  // Starts at 1 because the root counts too: Arg(50) gives the root plus C1 to C49.
  for (int i = 1; i < state.range(0); ++i) {
    GameObject* c = h.world().CreateObject(std::string("C").append(std::to_string(i)), root->transform());
    c->AddComponent<Spinner>();
  }
  for (auto _ : state) {
    GameObject* copy = Instantiate(*root);
    // Destroying the copy and running a frame stay off the clock, so Instantiate alone is timed.
    state.PauseTiming();
    Destroy(copy);
    h.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(CopyTemplate)->Arg(50);

}  // namespace
