// The tutorial hand of level 1: two drag gestures between fixed slots of the tutorial layout, the
// second once three goods are cleared; the overlay goes once six are. Each hand travels from its
// start slot to its end slot in 1.5 s, again and again, and between two passes it waits a second
// at the start, tapping.
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"

namespace GamePlay {

class TrailAnim : public engine::Component {
 public:
  static constexpr engine::Vector3 upOffset{0, 1.5f, 0};
  engine::Handle<engine::GameObject> hand1, hand2;  // each carries an Animator with "hand2d_Down"
  engine::Handle<engine::Transform> hand1StartTf, hand1EndTf, hand2StartTf, hand2EndTf;
  bool next = false;

  engine::Routine HandAnimIE(engine::GameObject* hand, engine::Vector3 targetPos);
  engine::Routine RestartAnim(engine::GameObject* hand);
  static void PlayAnim(engine::GameObject* hand);

  static void Describe(engine::Fields<TrailAnim>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  // The screen point above a slot where the hand's fingertip goes.
  static engine::Vector3 ScreenPoint(engine::Transform* slot);
  engine::Tween move_;          // the running gesture's endless move
  engine::Vector3 startPoint_;  // where each pass of it begins
};

}  // namespace GamePlay
