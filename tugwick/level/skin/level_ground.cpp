/*
 * Lays the floor under each new level from the joint box of its hooks, and writes the floor's top,
 * centre and radius into the level.
 */
#include "tugwick/level/skin/level_ground.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/hook_controller.h"

namespace Tugwick::Skin {

void LevelGround::LateUpdate() {
  GameController* gc = GameController::Instance();
  if (!gc || !gc->Level || gc->Level == placedFor_ || gc->Level->Hooks().empty()) return;
  PlaceUnder(*gc->Level);
}

void LevelGround::PlaceUnder(TugwickLevel& level) {
  engine::Bounds box;
  bool first = true;
  for (auto& hook : level.Hooks()) {
    if (!hook) continue;
    if (first)
      box = hook->BoundingBox();
    else
      box.Encapsulate(hook->BoundingBox());
    first = false;
  }
  // With no live hook the level is not marked as placed, so LateUpdate tries again next frame.
  if (first) return;
  placedFor_ = &level;
  float top = box.min().y - margin;
  level.floorTop = top;
  // With the default values, half-widths of 4 and 2.5 give 4 * 1.6 + 3 = 9.4.
  float radius = std::max(box.extents.x, box.extents.z) * spread + margin;
  level.floorCentre = {box.center.x, top, box.center.z};
  level.floorRadius = radius;
  // The position is the cylinder's centre: a top at -5 and a thickness of 1.5 put it at -5.75.
  transform()->SetPosition({box.center.x, top - thickness * 0.5f, box.center.z});
  // The floor is the engine's cylinder (diameter 1, height 2).
  transform()->localScale = {radius * 2, thickness * 0.5f, radius * 2};
  if (sun) sun->shadowPlaneY = top;
}

}  // namespace Tugwick::Skin
