// Collision shapes on scene objects: what ray casts and overlap queries find, and what reports
// trigger contacts.
//
// A collider is in its world's physics while it is active and enabled (OnEnable to OnDisable), on
// its object's layer (`gameObject()->layer`, read at query time), scaled by the lossy scale of its
// transform. Its placement is taken at each fixed step, and when it enters the physics world: ray
// casts see the world as of the last fixed step. Edits to `center`, `size`, `radius`, `height` and
// `direction` also take effect at the next fixed step.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
template <class T>
class Fields;

namespace detail {
struct PhysicsBody;

// Everything a collider's shape depends on besides its transform.
struct ShapeSpec {
  enum class Kind : uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  Vector3 center;
  Vector3 size;      // box
  float radius = 0;  // sphere, capsule
  float height = 0;  // capsule, end to end
  bool operator==(const ShapeSpec&) const = default;
};
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  // Trigger contacts are reported between two colliders when at least one of them is a trigger.
  bool isTrigger = false;
  // Off: found by ray casts and overlap queries only; it meets no other collider, so it reports
  // no contact and costs the contact steps nothing. Read when the collider enters the physics world.
  bool contacts = true;
  Vector3 center;  // in the transform's local space

  // World-space box around the shape as of the last fixed step; empty when not in the physics world.
  Bounds bounds() const;
  // In the physics world: active, enabled, not destroyed.
  bool inPhysicsWorld() const { return body_ != nullptr; }
  // A number that changes whenever the physics world places this collider (when it enters, moves
  // or changes shape); 0 while it is out. A query answer that depends on some colliders holds
  // while their placements stay the same.
  uint64_t placement() const;

  static void Describe(Fields<Collider>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual detail::ShapeSpec ShapeOf() const = 0;

 private:
  friend class PhysicsWorld;
  detail::PhysicsBody* body_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();
  static void Describe(Fields<BoxCollider>& f);

 protected:
  detail::ShapeSpec ShapeOf() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Describe(Fields<SphereCollider>& f);

 protected:
  detail::ShapeSpec ShapeOf() const override;
};

// A capsule along one local axis; `height` includes both caps (a height below 2 * radius makes a sphere).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
  static void Describe(Fields<CapsuleCollider>& f);

 protected:
  detail::ShapeSpec ShapeOf() const override;
};

}  // namespace engine
