/*
 * Builds a fixed pool of disabled images in Awake, which Play re-aims from the centre and enables,
 * and Update moves until age_ reaches lifetime. Since age_ starts far beyond lifetime, nothing
 * moves before the first Play; a Play during a burst restarts the same pieces.
 */
#include "tugwick/ui/confetti.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"

namespace Tugwick::UI {

void Confetti::Describe(engine::Fields<Confetti>& f) {
  f.Field("pieceCount", &Confetti::pieceCount)
      .Field("speed", &Confetti::speed)
      .Field("gravity", &Confetti::gravity)
      .Field("lifetime", &Confetti::lifetime)
      .Field("colors", &Confetti::colors);
}

void Confetti::Awake() {
  // The colour pick below takes an index modulo the list's size, so the list must not be empty.
  if (colors.empty()) colors = {engine::Color::white()};
  for (int i = 0; i < pieceCount; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Piece", transform(), engine::TransformKind::Rect);
    auto* image = go->AddComponent<engine::Image>();
    image->color = colors[static_cast<size_t>(i) % colors.size()];
    image->raycastTarget = false;
    auto* rt = image->rectTransform();
    rt->sizeDelta = {18, 30};
    image->SetEnabled(false);
    pieces_.push_back({image, {}, 0});
  }
}

void Confetti::Play() {
  age_ = 0;
  for (Piece& p : pieces_) {
    if (!p.image) continue;
    // Angles from 20 to 160 degrees fan the pieces upwards, 90 being straight up.
    float angle = engine::Random::Range(20.0f, 160.0f) * engine::Mathf::Deg2Rad;
    float v = speed * engine::Random::Range(0.45f, 1.0f);
    p.velocity = {v * std::cos(angle), v * std::sin(angle)};
    p.spin = engine::Random::Range(-720.0f, 720.0f);
    p.image->rectTransform()->SetAnchoredPosition({0, 0});
    p.image->SetEnabled(true);
  }
}

void Confetti::Update() {
  if (age_ >= lifetime) return;
  float dt = engine::Time::unscaledDeltaTime();
  age_ += dt;
  // Opaque for the first 60% of the lifetime, then fading evenly: with 1.8 seconds the fade starts
  // at 1.08, and at 1.44 alpha is 0.36 / 0.72 = 0.5.
  float fade = engine::Mathf::Clamp01((lifetime - age_) / (lifetime * 0.4f));
  for (Piece& p : pieces_) {
    if (!p.image) continue;
    engine::RectTransform* rt = p.image->rectTransform();
    p.velocity.y -= gravity * dt;
    p.velocity = p.velocity * (1 - 0.8f * dt);  // air drag
    // Placed by the next layout pass (and by the one before drawing).
    rt->anchoredPosition += p.velocity * dt;
    rt->localRotation = rt->localRotation.get() * engine::Quaternion::Euler(0, 0, p.spin * dt);
    engine::Color c = p.image->color;
    c.a = fade;
    p.image->color = c;
    // Has to happen in this frame, as the next Update returns at the top.
    if (age_ >= lifetime) p.image->SetEnabled(false);
  }
}

}  // namespace Tugwick::UI
