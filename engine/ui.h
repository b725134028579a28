/*
 * Ties a UI system to one World, which must outlive it.
 */
#pragma once

namespace engine {

class World;

class UISystem {
 public:
  explicit UISystem(World& world) : world_(world) {}
  ~UISystem();
  void ProcessInput();

 private:
  World& world_;
};

}  // namespace engine
