// Physics of a world: its colliders in a collision world (shapes and contacts only, no dynamics).
//
// At each fixed step, after the components' FixedUpdate, the world re-places the colliders whose
// transforms changed since the last step (the others are left as they are), then reports trigger
// contacts: OnTriggerEnter once to the components of both objects, OnTriggerStay at every later
// step while they overlap, OnTriggerExit when they part. A contact counts when at least one of the
// two colliders is a trigger and their shapes overlap or touch. A collider that leaves the physics
// world (switched off, deactivated, destroyed) ends its contacts at once; the exit is reported to
// the other side only. Callbacks reach the active and enabled components of an object.
//
// Ray casts and overlap queries see the world as of the last fixed step (a collider that entered
// since then is found where it was when it entered).
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/world_system.h"

namespace engine {

class World;
class Component;
class Collider;
class Transform;

// Whether queries report trigger colliders.
enum class TriggerHits { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;      // unit length, facing the ray
  float distance = 0;  // from the ray's origin to `point`
  Transform* transform() const;
};

namespace LayerMask {
inline constexpr uint32_t Everything = 0xffffffffu;
inline constexpr int LayerCount = 32;

// The bit of each layer; a layer outside 0..31 is a programming error.
template <class... Layers>
constexpr uint32_t GetMask(Layers... layers) {
  static_assert((std::is_integral_v<Layers> && ...), "GetMask takes layer numbers; use NameToLayer for names");
  uint32_t mask = 0;
  ((assert(layers >= 0 && layers < LayerCount && "layer out of range"), mask |= 1u << layers), ...);
  return mask;
}

// Layer names, shared by every world (project configuration). Layers 0, 1, 2, 4 and 5 are named
// "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI" from the start.
void SetLayerName(int layer, std::string name);
const std::string& LayerToName(int layer);  // "" when unnamed or out of range
int NameToLayer(std::string_view name);     // -1 when no layer has that name
}  // namespace LayerMask

// Queries against the current world's physics.
class Physics {
 public:
  // The nearest collider hit within `maxDistance` whose layer is in `layerMask`. A ray that starts
  // inside a collider does not hit that collider.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                      uint32_t layerMask = LayerMask::Everything, TriggerHits triggers = TriggerHits::Collide);
  static bool Raycast(const Ray& ray, float maxDistance = INFINITY, uint32_t layerMask = LayerMask::Everything,
                      TriggerHits triggers = TriggerHits::Collide);
  // Every collider hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                            uint32_t layerMask = LayerMask::Everything,
                                            TriggerHits triggers = TriggerHits::Collide);
  // Colliders overlapping or touching the shape, in the order they entered the physics world.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = LayerMask::Everything,
                                              TriggerHits triggers = TriggerHits::Collide);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(),
                                           uint32_t layerMask = LayerMask::Everything,
                                           TriggerHits triggers = TriggerHits::Collide);

 private:
  friend class PhysicsWorld;
  enum class Contact { Enter, Stay, Exit };
  static void Deliver(Component& receiver, Collider& other, Contact kind);
};

class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: re-places moved colliders, then reports trigger contacts.
  void Step(float dt);
  void FixedStep(float dt) override { Step(dt); }

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, TriggerHits triggers) const;
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerHits triggers) const;
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask, TriggerHits triggers) const;
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, uint32_t layerMask,
                                    TriggerHits triggers) const;

  int colliderCount() const;
  // Colliders re-placed by the last fixed step (moved, rescaled or with edited shapes).
  int lastStepPlacements() const;

  struct Impl;

 private:
  friend class Collider;
  void Add(Collider& c);
  void Remove(Collider& c);
  // Takes a collider out without reporting anything (it is being freed).
  static void Forget(Collider& c);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
