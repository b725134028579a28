// A simple particle effect: a burst of `burstCount` particles when played, plus `rate` per second
// while playing (for `duration` seconds, again and again when looping). Particles fly out from the
// object's position within a cone of `spreadAngle` degrees around its up axis (180: every way),
// fall by `gravity`, shrink to `endSize` and fade from startColor to endColor over their lifetime.
// The simulation runs in Update on game time, so it is the same headless and on screen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

struct Particle {
  Vector3 position, velocity;
  float age = 0, lifetime = 1;
  float size = 0.1f;
  Color color;
};

class ParticleSystem : public Component {
 public:
  bool playOnAwake = false;
  bool loop = false;
  float duration = 1;
  int burstCount = 20;
  float rate = 0;  // particles per second while playing
  float startLifetime = 0.8f;
  float startSpeed = 3;
  float startSize = 0.15f;
  float endSize = 0;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float spreadAngle = 180;
  float gravity = 0;  // units per second squared, downwards
  int maxParticles = 500;

  void Play();
  // Stops emitting; particles in flight live out their time unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation by `dt` seconds (Update calls it with Time::deltaTime()).
  void Simulate(float dt);

  static void Describe(Fields<ParticleSystem>& f);

 protected:
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float elapsed_ = 0;
  float rateCarry_ = 0;
};

}  // namespace engine
