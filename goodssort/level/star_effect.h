// A star that flies to the star counter: a timed move of its screen element, and it is gone when
// it arrives.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace GamePlay {

class StarEffect : public engine::Component {
 public:
  engine::Handle<engine::Transform> starTF;        // the star's screen element (this object when unset)
  engine::Handle<engine::Transform> targetStarTF;  // where it flies to
  float flightTime = 1.0f;

  // Flies to `target` in `seconds` (instead of the 1 s flight set up in the scene).
  void Fly(engine::Transform* target, float seconds);

  static void Describe(engine::Fields<StarEffect>& f);

 protected:
  void Start() override;

 private:
  bool flying_ = false;
};

}  // namespace GamePlay
