/*
 * Runs a particle effect on the CPU. Play restarts the clock and emits a burst; Update then passes
 * game time to Simulate, which emits at the steady rate, checks the duration, and ages, moves and
 * drops particles. Both paths create particles through Emit, so the maxParticles cap holds for
 * bursts and steady emission alike. Stopping only ends emission unless asked to clear, while
 * disabling also discards what is in flight.
 */
#include "engine/render/particle_system.h"

#include <random>

#include "engine/scene/enabled_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
// Particles draw their own random numbers so effects never shift the game's random sequence.
std::minstd_rand& ParticleRandom() {
  // One generator per thread, each starting from the same fixed seed, so a thread that makes the
  // same calls gets the same effect on every run.
  static thread_local std::minstd_rand r(12345);
  return r;
}
float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(ParticleRandom()); }
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() { EnabledComponents<ParticleSystem>::Add(this); }

void ParticleSystem::OnDisable() {
  EnabledComponents<ParticleSystem>::Remove(this);
  emitting_ = false;
  particles_.clear();
}

// Particles from an earlier run stay alive and count towards maxParticles, so replaying at once
// may emit less than a full burst.
void ParticleSystem::Play() {
  emitting_ = true;
  elapsed_ = 0;
  rateCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  Transform* t = transform();
  Vector3 origin = t->position();
  Quaternion rot = t->rotation();
  // At 180 degrees the cosine reaches -1 and directions cover the whole sphere; at 90 it is 0,
  // which leaves the upper half.
  float spread = Mathf::Clamp(spreadAngle, 0, 180) * Mathf::Deg2Rad;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction within the cone around up, evenly over its solid angle.
    float cosTheta = Uniform(std::cos(spread), 1.0f);
    // The max keeps a rounding error from passing a negative number to sqrt.
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = Uniform(0, 2 * Mathf::PI);
    Vector3 dir = rot * Vector3{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    Particle p;
    p.position = origin;
    p.velocity = dir * startSpeed * Uniform(0.6f, 1.0f);
    // The floor keeps lifetime above zero, since Simulate divides by it.
    p.lifetime = std::max(0.01f, startLifetime * Uniform(0.8f, 1.0f));
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (emitting_) {
    elapsed_ += dt;
    if (rate > 0) {
      // Carries the fraction of a particle between steps. At rate 20 and dt 0.016 each step adds
      // 0.32, so the fourth reaches 1.28, emits one and keeps 0.28.
      rateCarry_ += rate * dt;
      int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    if (elapsed_ >= duration) {
      if (loop) {
        elapsed_ = 0;
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  // Compacts the survivors in place and in order. kept never passes the particle being read, so no
  // unread one is overwritten. Particles emitted above are aged and moved in this same step.
  size_t kept = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position, so this step's gravity already affects the move.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    float k = p.age / p.lifetime;
    p.size = Mathf::LerpUnclamped(startSize, endSize, k);
    p.color = Color::Lerp(startColor, endColor, k);
    particles_[kept++] = p;
  }
  particles_.resize(kept);
}

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("rate", &ParticleSystem::rate)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("maxParticles", &ParticleSystem::maxParticles);
  f.Method("Play", &ParticleSystem::Play);
}

}  // namespace engine
