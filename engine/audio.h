/*
 * Declares an audio service bound by reference to its world, which must outlive it.
 */
#pragma once

namespace engine {

class World;

class AudioSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
  ~AudioSystem();
  void Update(float dt);

 private:
  World& world_;
};

}  // namespace engine
