// A Tugwick level: the hooks still in play, the tutorial order, and the level's reactions when a
// hook leaves or is sent back (where the level is cleared or lost), plus the pull-out help.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/data/color_holder.h"
#include "tugwick/data/event.h"

// The settings of one level-mode level.
struct TugwickLevelConfig {
  std::string name;
  int32_t moves = 0;
  PinMaterialId pinMaterialId = PinMaterialId::defaultMat;
  bool isTarget = false;

  static void Describe(engine::Fields<TugwickLevelConfig>& f) {
    f.Field("name", &TugwickLevelConfig::name)
        .Field("moves", &TugwickLevelConfig::moves)
        .Field("pinMaterialId", &TugwickLevelConfig::pinMaterialId)
        .Field("isTarget", &TugwickLevelConfig::isTarget);
  }
};

namespace Tugwick {

class HookController;

class TugwickLevel : public engine::Component {
 public:
  std::vector<engine::Handle<HookController>> _tutorialHooks;
  std::vector<engine::Handle<HookController>> _hooks;
  Event<HookController*> OnHookRemoved;
  // The floor under the level (LevelGround lays it), in world units: the height of its top (none
  // yet: -inf), the centre of its disc and its radius.
  float floorTop = -std::numeric_limits<float>::infinity();
  engine::Vector3 floorCentre;
  float floorRadius = 0;

  const std::vector<engine::Handle<HookController>>& TutorialHooks() const { return _tutorialHooks; }
  std::vector<engine::Handle<HookController>>& TutorialHooks() { return _tutorialHooks; }
  const std::vector<engine::Handle<HookController>>& Hooks() const { return _hooks; }
  bool CanMoveHook() const { return canMoveHook_; }
  void SetCanMoveHook(bool v) { canMoveHook_ = v; }

  void InitHooks();
  void InitTutorialHooks();
  void InitHooksMaterial(PinMaterialId pinMaterialId);
  int GetMinimalMoveCount() const;

  void OnHookMoveOutSuccess(HookController* hook);
  void OnHookMoveOutFail(HookController* hook);
  bool HasAnotherMovingHook(const HookController* curMovingHook) const;
  void ShakeAllHookWhichNotMoving();

  void MoveOutPin(int pinCount);
  engine::Routine IEMoveOutPin(int pinCount);

  static void Describe(engine::Fields<TugwickLevel>& f);

 private:
  bool canMoveHook_ = true;
  std::vector<const HookController*> helped_;  // hooks the pull-out help has sent
};

}  // namespace Tugwick
