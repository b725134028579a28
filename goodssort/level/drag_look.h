// How a held good and the shelf under it look: the good lifts (grows a little) with a soft shadow
// beneath it, and the shelf it would drop onto glows. Only the look: the drop rules are the drag
// handler's.
#pragma once

#include "engine/scene/game_object.h"

namespace GamePlay {
class Container;
class Good;
}  // namespace GamePlay

namespace GoodsSort {

class DragLook {
 public:
  static constexpr float LIFT_SCALE = 1.15f;
  static constexpr float LIFT_TIME = 0.08f;
  static constexpr engine::Color GLOW{0.28f, 0.22f, 0.06f, 1};  // added light of the target shelf

  // Lifts `good` and puts a copy of `shadow` (when given) under it in place of its contact shadow
  // on the plank; a good still lifted is dropped.
  void Lift(GamePlay::Good* good, const engine::GameObject* shadow);
  // Puts the lifted good back to its size and its contact shadow, and removes its lifted shadow and
  // the glow.
  void Drop();
  // The shelf that glows; null: none.
  void Highlight(GamePlay::Container* shelf);
  GamePlay::Container* highlighted() const { return glowing_.get(); }
  engine::GameObject* shadow() const { return shadow_.get(); }

 private:
  engine::Handle<GamePlay::Good> lifted_;
  engine::Handle<GamePlay::Good> dropped_;  // the last one put back: its size may still be returning
  engine::Vector3 baseScale_;
  engine::Handle<engine::GameObject> shadow_;
  engine::Handle<GamePlay::Container> glowing_;
};

}  // namespace GoodsSort
