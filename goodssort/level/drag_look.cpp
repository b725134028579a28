/*
 * Gives a held good and its target shelf their drag look, and takes it away again. Lift first
 * calls Drop, so one good at most is lifted at a time, and Drop also ends the glow through
 * Highlight. Handles are tested before use because goods, shadows and shelves can be destroyed in
 * the meantime.
 */
#include "goodssort/level/drag_look.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "goodssort/level/container.h"
#include "goodssort/level/good.h"

namespace GoodsSort {

namespace {
// The shelf's own renderers (board and wall), not those of the goods standing on it.
void SetGlow(GamePlay::Container* shelf, bool on) {
  engine::Transform* own = shelf->transform();
  for (engine::MeshRenderer* r : shelf->GetComponentsInChildren<engine::MeshRenderer>()) {
    // Goods hang deeper, under a slot within a group, so only direct children are the shelf's own.
    if (r->transform()->parent() != own) continue;
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    if (on)
      block.SetColor("_EmissionColor", DragLook::GLOW);
    else
      block.Clear();
    r->SetPropertyBlock(block);
  }
}
}  // namespace

void DragLook::Lift(GamePlay::Good* good, const engine::GameObject* shadow) {
  Drop();
  lifted_ = good;
  engine::Transform* t = good->transform();
  if (good != dropped_.get()) baseScale_ = t->localScale;
  // Ends a resize still running, so that two tweens do not drive the same scale.
  engine::DOTween::Kill(t);
  engine::DOScale(t, baseScale_ * LIFT_SCALE, LIFT_TIME).SetEase(engine::Ease::OutQuad);
  if (shadow) shadow_ = engine::Instantiate(*shadow, t);
  good->ShowContactShadow(false);
}

void DragLook::Drop() {
  Highlight(nullptr);
  if (shadow_) engine::Destroy(shadow_.get());
  shadow_ = nullptr;
  if (GamePlay::Good* good = lifted_.get()) {
    good->ShowContactShadow(true);
    engine::DOTween::Kill(good->transform());
    engine::DOScale(good->transform(), baseScale_, LIFT_TIME).SetEase(engine::Ease::OutQuad);
  }
  dropped_ = lifted_;
  lifted_ = nullptr;
}

void DragLook::Highlight(GamePlay::Container* shelf) {
  // Repeated calls for the same shelf leave its renderers untouched.
  if (glowing_.get() == shelf) return;
  if (glowing_) SetGlow(glowing_.get(), false);
  glowing_ = shelf;
  if (shelf) SetGlow(shelf, true);
}

}  // namespace GoodsSort
