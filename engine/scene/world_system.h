// The contract between the world and the services above the scene layer.
#pragma once

#include <cstddef>

namespace engine {

class World;

// A service that lives in a world above the scene layer (physics, tweens, widgets, sound, the
// platform services): made on first use by World::System<T>(), stepped at the frame's phases in
// `order()`, shut down before the objects' memory goes and destroyed after it, last made first.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual int order() const { return 0; }  // lower first within a phase
  virtual void FixedStep(float /*dt*/) {}  // step 3, after the components' FixedUpdate
  virtual void AfterInput() {}             // step 4, once the frame's input state is set
  virtual void LateFrame(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}  // step 7
  // Step 8, once the frame is drawn (headless too, where nothing is).
  virtual void AfterDrawing() {}
  virtual void Shutdown() {}  // the world is going: stop threads, drop callbacks
};

namespace detail {
inline size_t NextSystemId() {
  static size_t next = 0;
  return next++;
}
template <class T>
size_t SystemId() {
  static const size_t id = NextSystemId();
  return id;
}
}  // namespace detail

}  // namespace engine
