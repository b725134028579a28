/*
 * Ties a steppable physics object to a World held by reference.
 */
#pragma once

namespace engine {

class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  ~PhysicsWorld();
  void Step(float dt);

 private:
  World& world_;
};

}  // namespace engine
