/*
 * Per-world tween driver, advanced by Update with separate scaled and unscaled time steps.
 */
#pragma once

namespace engine {

class World;

class TweenManager {
 public:
  explicit TweenManager(World& world) : world_(world) {}
  ~TweenManager();
  void Update(float dt, float unscaledDt);

 private:
  World& world_;
};

}  // namespace engine
