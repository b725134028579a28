/*
 * Steps a frozen hook's ice through its stages and plays the feedback for a press that cannot free
 * it. The stage list is the whole state: its front is the stage on show, and an empty list means
 * broken.
 */
#include "tugwick/level/ice_block.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_part.h"

namespace Tugwick {

void IceBlock::Break() {
  if (_brakeEffect) _brakeEffect->Play();
  if (_stages.empty()) return;
  if (_stages.front()) _stages.front()->SetActive(false);
  // With stages A and B, the first Break hides A and shows B; the second hides B and leaves the
  // list empty, so IsBroken turns true.
  _stages.erase(_stages.begin());
  if (!_stages.empty() && _stages.front()) _stages.front()->SetActive(true);
}

void IceBlock::ShowHolding() {
  if (_stages.empty() || !_stages.front()) return;
  engine::GameObject* stage = _stages.front().get();
  // Finishing the running shake first brings the scale back to rest; otherwise a quick second
  // press would punch from a half-shaken scale.
  if (holdTween_.IsActive()) holdTween_.Complete();
  // The ice shakes and flashes white, then clears back to its own colour.
  holdTween_ = engine::DOPunchScale(stage->transform(), {0.12f, 0.04f, 0.12f}, HOLD_SECONDS, 8, 0.6f);
  std::vector<engine::Handle<engine::MeshRenderer>> renderers;
  for (engine::MeshRenderer* r : stage->GetComponentsInChildren<engine::MeshRenderer>()) renderers.emplace_back(r);
  // The callback owns its copy of the handles, which outlives this call, and passes over renderers
  // that are gone by then.
  engine::Tween flash = engine::DOVirtual::Float(1.0f, 0.0f, HOLD_SECONDS, [renderers](float white) {
    for (const auto& r : renderers) {
      if (!r || !r->sharedMaterial) continue;
      engine::Color own = r->sharedMaterial->color;
      // The colour goes into a per-renderer block, so other users of the shared material do not
      // flash.
      engine::MaterialPropertyBlock block;
      block.SetColor("_Color", engine::Color::Lerp(own, engine::Color(1, 1, 1, 0.95f), white));
      r->SetPropertyBlock(block);
    }
  });
  flash.SetTarget(stage->transform());
}

void IceBlock::Describe(engine::Fields<IceBlock>& f) {
  f.Field("_brakeEffect", &IceBlock::_brakeEffect)
      .Field("_iceBlockVisual", &IceBlock::_iceBlockVisual)
      .Field("_collider", &IceBlock::_collider)
      .Field("_hookPart", &IceBlock::_hookPart)
      .Field("_stages", &IceBlock::_stages);
}

}  // namespace Tugwick
