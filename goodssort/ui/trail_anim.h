// The tutorial hand of level 1: two drag gestures between fixed slots of the tutorial layout, the
// second once three goods are cleared; the overlay goes once six are.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace GamePlay {

class TrailAnim : public engine::Component {
 public:
  static constexpr engine::Vector3 upOffset{0, 1.5f, 0};
  engine::Handle<engine::Transform> hand1StartTf, hand1EndTf, hand2StartTf, hand2EndTf;
  bool next = false;
  int gesture = 1;
  engine::Vector3 handFrom, handTo;  // screen points of the running gesture

  static void Describe(engine::Fields<TrailAnim>&) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  void Aim(engine::Transform* from, engine::Transform* to);
};

}  // namespace GamePlay
