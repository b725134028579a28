#include "tugwick/level/ice_block.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_part.h"

namespace Tugwick {

void IceBlock::Break() {
  if (_brakeEffect) _brakeEffect->Play();
  if (_stages.empty()) return;
  if (_stages.front()) _stages.front()->SetActive(false);
  _stages.erase(_stages.begin());
  if (!_stages.empty() && _stages.front()) _stages.front()->SetActive(true);
}

void IceBlock::Describe(engine::Fields<IceBlock>& f) {
  f.Field("_brakeEffect", &IceBlock::_brakeEffect)
      .Field("_iceBlockVisual", &IceBlock::_iceBlockVisual)
      .Field("_collider", &IceBlock::_collider)
      .Field("_hookPart", &IceBlock::_hookPart)
      .Field("_stages", &IceBlock::_stages);
}

}  // namespace Tugwick
