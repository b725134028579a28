// Ray casts and fixed steps of the physics world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

Transform* AddBody(int i, Vector3 position, bool trigger) {
  GameObject* go = GameObject::Create("Collider");
  go->layer = i % 2 ? 10 : 11;
  go->transform()->SetPosition(position);
  Collider* c = i % 3 ? static_cast<Collider*>(go->AddComponent<BoxCollider>()) : go->AddComponent<SphereCollider>();
  c->isTrigger = trigger;
  return go->transform();
}

// A 10 x 10 x 10 block of boxes and spheres, 2 units apart; rays from a camera in front of it
// towards points spread over the block.
void BM_RaycastAmong1000Colliders(benchmark::State& state) {
  Harness h;
  for (int i = 0; i < 1000; ++i) AddBody(i, {(i % 10) * 2.0f, (i / 10 % 10) * 2.0f, (i / 100) * 2.0f}, false);
  h.world().System<engine::PhysicsWorld>().Step(0.02f);
  std::vector<Ray> rays;
  Vector3 eye{9, 9, -30};
  for (int k = 0; k < 64; ++k) {
    Vector3 target{(k % 8) * 2.5f, (k / 8) * 2.5f, 9};
    rays.push_back({eye, (target - eye).normalized()});
  }
  size_t k = 0;
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    hits += Physics::Raycast(rays[k++ % rays.size()], hit, 100.0f, LayerMask::Everything);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastAmong1000Colliders);

// 500 trigger spheres and boxes on a 25 x 20 grid, 1.5 units apart; 5 of them swing far enough
// to touch their neighbours, so contacts begin, stay and end.
void BM_FixedStep500TriggersFiveMoving(benchmark::State& state) {
  Harness h;
  std::vector<Transform*> all;
  for (int i = 0; i < 500; ++i) all.push_back(AddBody(i, {(i % 25) * 1.5f, (i / 25) * 1.5f, 0}, true));
  std::vector<Transform*> moving{all[26], all[130], all[262], all[377], all[488]};
  std::vector<Vector3> home;
  for (Transform* t : moving) home.push_back(t->position());
  PhysicsWorld& physics = h.world().System<engine::PhysicsWorld>();
  physics.Step(0.02f);
  int step = 0;
  for (auto _ : state) {
    float offset = 0.8f * std::sin(step++ * 0.3f);
    for (size_t i = 0; i < moving.size(); ++i) moving[i]->SetPosition(home[i] + Vector3{offset, 0, 0});
    physics.Step(0.02f);
  }
}
BENCHMARK(BM_FixedStep500TriggersFiveMoving);

}  // namespace
