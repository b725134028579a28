/*
 * Ties collider components to the current world's physics and packs their fields into shape specs.
 * Enabling calls Add, which reads ShapeOf and sets body_; disabling calls Remove, which clears it.
 * In between, each fixed step compares a fresh ShapeOf with the last one, so field edits need no
 * notification.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace engine {

// Leaving the physics world normally happens in OnDisable; this only covers a collider freed
// while still registered.
Collider::~Collider() { PhysicsWorld::Forget(*this); }

// Real placements count up from 1, so 0 can't match one.
uint64_t Collider::placement() const { return body_ ? body_->placement : 0; }

Bounds Collider::bounds() const {
  if (!body_) return {};
  btVector3 lo, hi;
  body_->shape->getAabb(body_->object.getWorldTransform(), lo, hi);
  Vector3 min{lo.x(), lo.y(), lo.z()}, max{hi.x(), hi.y(), hi.z()};
  // Centre and half-size: x from 1 to 3 gives 2 and 1.
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void Collider::OnEnable() { World::Current().System<engine::PhysicsWorld>().Add(*this); }
// Unlike the destructor's Forget, this reports exits to touching partners, unless the world is
// being torn down.
void Collider::OnDisable() { World::Current().System<engine::PhysicsWorld>().Remove(*this); }

void Collider::Describe(Fields<Collider>& f) {
  f.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center).Field("contacts", &Collider::contacts);
}

void BoxCollider::Describe(Fields<BoxCollider>& f) { f.Field("size", &BoxCollider::size); }
void SphereCollider::Describe(Fields<SphereCollider>& f) { f.Field("radius", &SphereCollider::radius); }
void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
  f.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

detail::ShapeSpec BoxCollider::ShapeOf() const {
  detail::ShapeSpec s;
  s.kind = detail::ShapeSpec::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

detail::ShapeSpec SphereCollider::ShapeOf() const {
  detail::ShapeSpec s;
  s.kind = detail::ShapeSpec::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

detail::ShapeSpec CapsuleCollider::ShapeOf() const {
  detail::ShapeSpec s;
  s.kind = detail::ShapeSpec::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  // Unscaled and including the caps: at scale 1, height 2 and radius 0.5 put each cap's centre 0.5
  // from the middle.
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace engine
