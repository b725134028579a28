// A hook (pin) of a Tugwick level: pulled along its handle's up axis, sent back at the first
// contact with another hook, frozen in ice that breaks a stage per hit, and gone once its pull has
// run out. Its bounce and shake animations move the child "Visual" only; the pull moves the root.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/render.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "tugwick/data/color_holder.h"
#include "tugwick/data/event.h"

namespace Tugwick {

class HookHandle;
class IceBlock;
class PinFXController;
class HookPinTargetSwitcher;

class HookController : public engine::Component {
 public:
  static constexpr float MOVE_SPEED = 60;          // the distance of a pull
  static constexpr float MOVE_OUT_SECONDS = 1.0f;  // a pull slides out this long
  static constexpr float SHRINK_SECONDS = 0.5f;    // then shrinks away this long
  static constexpr float HEAD_HALF_WIDTH = 1.8f;   // the drawn head's reach from the axis

  std::vector<engine::Handle<engine::MeshRenderer>> _meshRenderers;
  engine::Handle<PinFXController> _pinFxController;
  bool _isColorOverrided = false;
  PinColorID _overrideColor = PinColorID::color1;
  bool _materialOverrided = false;
  PinMaterialId _overridedMaterial = PinMaterialId::defaultMat;
  std::vector<engine::Handle<engine::Transform>> _boundsPivots;
  bool _isTarget = false;
  bool _frozen = false;
  engine::Handle<IceBlock> _iceBlock;

  const PinColor* _pinColor = nullptr;
  PinMaterial* _pinMaterial = nullptr;

  Event<HookController*> OnMoveOut;
  Event<HookController*> OnMoveOutSuccess;
  Event<HookController*> OnMoveOutFail;

  engine::Tween _materialTweening;
  engine::Handle<HookHandle> hookHandle;
  std::vector<engine::Handle<HookPinTargetSwitcher>> _targetSwitchers;
  engine::Bounds boundingBox;
  engine::Tween moveOutTween;
  bool IsMoving = false;
  bool IsShaking = false;
  bool IsBounding = false;
  engine::Handle<engine::Transform> visualPart;

  bool CanTryMove() const { return !IsMoving && !IsBounding && !IsShaking; }
  bool IsFrozen() const { return _frozen; }
  void SetIsFrozen(bool v) { _frozen = v; }
  bool IsTarget() const { return _isTarget; }
  const engine::Bounds& BoundingBox() const { return boundingBox; }
  IceBlock* GetIceBlock() const;
  bool IsColorOverrided() const { return _isColorOverrided; }
  void SetIsColorOverrided(bool v) { _isColorOverrided = v; }
  PinColorID OverrideColor() const { return _overrideColor; }
  void SetOverrideColor(PinColorID v) { _overrideColor = v; }
  bool IsMaterialOverrided() const { return _materialOverrided; }
  void SetIsMaterialOverrided(bool v) { _materialOverrided = v; }
  PinMaterialId OverridedMaterial() const { return _overridedMaterial; }
  void SetOverridedMaterial(PinMaterialId v) { _overridedMaterial = v; }

  // Box of the bounds pivots' world positions, at least 0.2 on every axis. A hook without
  // pivots (bad level data) uses its own position and is named in the log.
  void CalculateBoundingBox();
  void SetMaterial(PinMaterial* m) { _pinMaterial = m; }
  void SetColor(const PinColor* c);

  engine::Tween PlayBound();
  engine::Tween PlayShake();  // empty while already shaking
  engine::Tween PlayMoveOut(engine::Vector3 moveDirection);
  void BackwardMoveOut();
  void PlayErrorColorTransition();
  // The drawn alpha of every renderer (a share of its material's), through property overrides.
  void SetAlpha(float alpha);

  void BreakIce();
  void BreakIceCompetely();
  // A press while frozen: the ice shows that it holds the hook.
  void ShowHeldByIce();
  void DisableColliders();
  void AddTargetSwitcher(HookPinTargetSwitcher* s);
  // The colliders on its parts (the HookPart objects below it), found at the first call: a hook's
  // parts stay its own, and the level view reads them many times a frame.
  const std::vector<engine::Handle<engine::Collider>>& PartColliders();

  static void Describe(engine::Fields<HookController>& f);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void WriteColorOverride(engine::Color primary, engine::Color outline);
  engine::Vector3 moveStart_;
  engine::Vector3 moveStartScale_;
  float leavingAlpha_ = 1;  // below 1 while a hook leaving downwards fades out before the floor
  std::vector<engine::Handle<engine::Collider>> partColliders_;
  bool partCollidersFound_ = false;
  // How far the hook may travel along `moveDirection` before its head meets the floor (the pull's
  // whole length when it does not go down or no floor is laid).
  float FadeDistanceAbove(engine::Vector3 moveDirection) const;
};

}  // namespace Tugwick
