// The ice around a frozen hook: stages shown one at a time, the first one the current stage.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/render.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"

class HookPart;

namespace Tugwick {

class IceBlock : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> _brakeEffect;
  engine::Handle<engine::GameObject> _iceBlockVisual;
  engine::Handle<engine::Collider> _collider;  // authored; the code never switches it
  engine::Handle<HookPart> _hookPart;
  std::vector<engine::Handle<engine::GameObject>> _stages;

  bool IsBroken() const { return _stages.empty(); }
  // Removes the current stage and shows the next one.
  void Break();
  // A press on the frozen hook: the current stage shakes and flashes, the reason it stays.
  void ShowHolding();

  static void Describe(engine::Fields<IceBlock>& f);

 private:
  static constexpr float HOLD_SECONDS = 0.45f;
  engine::Tween holdTween_;
};

}  // namespace Tugwick
