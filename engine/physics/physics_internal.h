// A collider's entry in the physics world, shared by the physics world and the colliders.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace engine::detail {

// A shape's measures in world units (scale applied), in the frame of its collision object.
struct ShapeSize {
  ShapeSpec::Kind kind = ShapeSpec::Kind::Box;
  btVector3 half{0, 0, 0};  // box
  float radius = 0;         // sphere, capsule
  float halfSegment = 0;    // capsule: from its center to the centers of its caps
  int axis = 1;             // capsule
};

// A collider's entry in the collision world.
struct PhysicsBody {
  PhysicsWorld::Impl* owner = nullptr;
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  uint64_t serial = 0;     // registration order: orders contacts and query results
  size_t index = 0;        // in Impl::bodies
  uint64_t stamp = 0;      // transform world stamp at the last placement
  uint64_t placement = 0;  // Collider::placement()
  bool placed = true;      // placed (added, moved or reshaped) or switched since the last contact step
  bool trigger = false;    // the collider's trigger switch as the last contact step saw it
  ShapeSpec shapeSpec;
  Vector3 scale;
  ShapeSize size;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
};

}  // namespace engine::detail
