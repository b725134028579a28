/*
 * Runs the life of one hook: bounce and shake, the pull with its fade and shrink, the return after
 * a contact, the error flash and the breaking of ice. A pull starts in PlayMoveOut and ends either
 * in its completion callback, which deactivates the hook, or in BackwardMoveOut, which restores
 * the recorded start. IsMoving, IsBounding and IsShaking tell callers when a new move may begin.
 * The bounding box must be calculated before a pull, since the fade distance is measured from it.
 * Tween callbacks hold a handle and test it, because the hook may be destroyed while they are
 * pending.
 */
#include "tugwick/level/hook_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/gloken_audio_manager.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/hook_part.h"
#include "tugwick/level/hook_pin_target_switcher.h"
#include "tugwick/level/ice_block.h"
#include "tugwick/level/pin_fx_controller.h"
#include "tugwick/level/tugwick_level.h"
#include "tugwick/level/vibration_manager.h"

namespace Tugwick {

using engine::Color;
using engine::Handle;
using engine::Vector3;

void HookController::Describe(engine::Fields<HookController>& f) {
  f.Field("_meshRenderers", &HookController::_meshRenderers)
      .Field("_pinFxController", &HookController::_pinFxController)
      .Field("_isColorOverrided", &HookController::_isColorOverrided)
      .Field("_overrideColor", &HookController::_overrideColor)
      .Field("_materialOverrided", &HookController::_materialOverrided)
      .Field("_overridedMaterial", &HookController::_overridedMaterial)
      .Field("_boundsPivots", &HookController::_boundsPivots)
      .Field("_isTarget", &HookController::_isTarget)
      .Field("_frozen", &HookController::_frozen)
      .Field("_iceBlock", &HookController::_iceBlock);
}

IceBlock* HookController::GetIceBlock() const { return _iceBlock.get(); }
void HookController::AddTargetSwitcher(HookPinTargetSwitcher* s) { _targetSwitchers.push_back(s); }

void HookController::Start() {
  // Without a child of this name visualPart stays empty, and bounce and shake fall back to the
  // root.
  engine::Transform* visual = transform()->Find("Visual");
  visualPart = visual;
  if (_pinFxController) _pinFxController->DisableTrails();
}

void HookController::OnDestroy() {
  // Animations of a destroyed hook must never act on it or on its level.
  moveOutTween.Kill();
  _materialTweening.Kill();
  // The bounce and shake tweens are kept in no field, so they are reached through the transform
  // they animate: the root here, the visual child below.
  engine::DOTween::Kill(transform());
  if (visualPart) engine::DOTween::Kill(visualPart.get());
}

void HookController::CalculateBoundingBox() {
  std::vector<Vector3> points;
  for (auto& p : _boundsPivots)
    if (p) points.push_back(p->position());
  if (points.empty()) {
    engine::Log::Error("hook \"{}\" has no bounds pivot; its own position stands in", engine::PathOf(gameObject()));
    points.push_back(transform()->position());
  }
  Vector3 centre;
  for (Vector3 p : points) centre += p;
  centre = centre * (1.0f / static_cast<float>(points.size()));
  // Growing the box from the mean of the points keeps the world origin out of it.
  engine::Bounds b{centre, Vector3::zero()};
  for (Vector3 p : points) b.Encapsulate(p);
  Vector3 size = b.size();
  // A flat hook still gets a box with volume: a height of 0.05 becomes 0.2, so its half-extent is
  // 0.1.
  size = {std::max(size.x, 0.2f), std::max(size.y, 0.2f), std::max(size.z, 0.2f)};
  b.extents = size * 0.5f;
  boundingBox = b;
}

void HookController::SetColor(const PinColor* c) {
  // The colour is stored even when no material is set yet, since the error flash reads it. The
  // renderers change only if SetMaterial came first.
  _pinColor = c;
  if (!_pinMaterial) return;
  std::shared_ptr<engine::Material> m = _pinMaterial->GetColoredMaterial(c);
  for (auto& r : _meshRenderers)
    if (r) r->sharedMaterial = m;
}

engine::Tween HookController::PlayBound() {
  if (auto* audio = GameAudioManager::Instance()) audio->PlayJelly_pop();
  IsBounding = true;
  // The callback captures a handle instead of the bare pointer, so it can tell when the hook was
  // destroyed during the bounce.
  Handle<HookController> self(this);
  engine::Transform* target = visualPart ? visualPart.get() : transform();
  engine::Tween t = engine::DOShakeScale(target, 0.2f, 0.5f, 0, 0, false, true);
  t.OnComplete([self] {
    if (self) self->IsBounding = false;
  });
  return t;
}

engine::Tween HookController::PlayShake() {
  if (IsShaking) return {};
  IsShaking = true;
  Handle<HookController> self(this);
  engine::Transform* target = visualPart ? visualPart.get() : transform();
  engine::Tween t = engine::DOShakePosition(target, 0.2f, 1.0f, 10, 90, false, true);
  t.OnComplete([self] {
    if (self) self->IsShaking = false;
  });
  return t;
}

// The direction must have unit length: it is scaled to the pull's distance and used to measure the
// way travelled. The start position and scale are recorded first, because BackwardMoveOut returns
// to them.
engine::Tween HookController::PlayMoveOut(Vector3 moveDirection) {
  IsMoving = true;
  leavingAlpha_ = 1;
  moveStart_ = transform()->position();
  moveStartScale_ = transform()->localScale;
  Handle<HookController> self(this);
  engine::Sequence seq = engine::DOTween::Sequence();
  seq.Append(engine::DOMove(transform(), moveStart_ + moveDirection * MOVE_SPEED, MOVE_OUT_SECONDS));
  // A hook leaving downwards fades out on its way, gone when its head would reach the floor: it
  // never slides through it.
  const float fade = FadeDistanceAbove(moveDirection);
  if (fade < MOVE_SPEED) {
    const Vector3 start = moveStart_;
    // Join pairs this with the tween appended last, the move, so it has to come before the shrink
    // is appended.
    seq.Join(engine::DOVirtual::Float(0.0f, 1.0f, MOVE_OUT_SECONDS, [self, start, moveDirection, fade](float) {
      if (!self) return;
      // Measured from the real position and not from the tween's own value, so the fade follows
      // the move whatever its easing. With a fade distance of 16, 4 units travelled give an alpha
      // of 0.75.
      float travelled = Vector3::Dot(self->transform()->position() - start, moveDirection);
      self->leavingAlpha_ = engine::Mathf::Clamp01(1.0f - travelled / fade);
      self->SetAlpha(self->leavingAlpha_);
    }));
  }
  seq.Append(engine::DOScale(transform(), 0.0f, SHRINK_SECONDS));
  // Fading while it shrinks: the leaving hook dissolves instead of popping away.
  seq.Join(engine::DOVirtual::Float(1.0f, 0.0f, SHRINK_SECONDS, [self](float a) {
    // Multiplied by the alpha reached on the way, so a hook that has already faded out does not
    // reappear while it shrinks.
    if (self) self->SetAlpha(a * self->leavingAlpha_);
  }));
  seq.SetTarget(this);
  seq.OnComplete([self] {
    if (!self) return;
    // Emptied before the listeners run, so a BackwardMoveOut called from one of them finds no pull
    // to undo. A listener may also destroy the hook, hence the second test of the handle.
    self->moveOutTween = {};
    self->OnMoveOutSuccess.Invoke(self.get());
    if (!self) return;
    self->gameObject()->SetActive(false);
    self->IsMoving = false;
  });
  moveOutTween = seq;
  // No trail on the way down: it would run on into the floor after the hook has gone.
  if (_pinFxController && fade >= MOVE_SPEED) _pinFxController->EnableTrails();
  // Raised after moveOutTween is stored, so a listener can already send the hook back.
  OnMoveOut.Invoke(this);
  return seq;
}

float HookController::FadeDistanceAbove(Vector3 moveDirection) const {
  const TugwickLevel* level = gameObject()->GetComponentInParent<TugwickLevel>();
  // Pulls that are level, rising or nearly level cannot meet the floor within reach, and the limit
  // also keeps the division below away from zero.
  if (!level || moveDirection.y >= -0.05f || !std::isfinite(level->floorTop)) return MOVE_SPEED;
  // The head's rim hangs below the axis by up to its half-width.
  const float clearance = std::max(boundingBox.min().y - HEAD_HALF_WIDTH - level->floorTop, 0.5f);
  // Turns height into distance along the pull: a box bottom 9.8 above the floor leaves 8 after the
  // head's 1.8, and a direction with y = -0.5 makes that 16. The minimum clearance of 0.5 keeps
  // the result positive, as PlayMoveOut divides by it.
  const float distance = clearance / -moveDirection.y;
  // A hook going down at a slant may pass beside the floor's disc instead of through it.
  const Vector3 reach = boundingBox.center + moveDirection * distance;
  const float fromCentre = engine::Vector2(reach.x - level->floorCentre.x, reach.z - level->floorCentre.z).magnitude();
  // With a floor radius of 10, a meeting point up to 11.8 from the centre counts as a hit. The
  // distance may exceed 60; PlayMoveOut then does not fade the hook on its way.
  return fromCentre <= level->floorRadius + HEAD_HALF_WIDTH ? distance : MOVE_SPEED;
}

void HookController::ShowHeldByIce() {
  if (_iceBlock) _iceBlock->ShowHolding();
}

void HookController::BackwardMoveOut() {
  // A further contact during the same pull ends here, so listeners, sound and vibration respond
  // once.
  if (!moveOutTween.IsActive()) return;
  // Back to the exact start at once, in this very step; the pull stays stopped.
  moveOutTween.Rewind();
  moveOutTween.Kill();
  moveOutTween = {};
  transform()->SetPosition(moveStart_);
  transform()->localScale = moveStartScale_;
  if (leavingAlpha_ < 1) {  // back in place from a fading way down: whole again
    leavingAlpha_ = 1;
    SetAlpha(1);
  }
  OnMoveOutFail.Invoke(this);
  // A listener of OnMoveOutFail may have destroyed the hook; nothing after this point should then
  // run.
  if (IsDestroyed()) return;
  if (auto* gloken = GlokenAudioManager::Instance()) gloken->ResetIndex();
  if (auto* audio = GameAudioManager::Instance()) audio->PlayError_pitch();
  if (auto* vibration = VibrationManager::Instance()) vibration->TryPlayLight();
  if (_pinFxController) _pinFxController->DisableTrails();
  // Cleared last, so CanTryMove refuses a new pull until the return is complete.
  IsMoving = false;
}

void HookController::WriteColorOverride(Color primary, Color outline) {
  for (auto& r : _meshRenderers) {
    if (!r) continue;
    engine::MaterialPropertyBlock block;
    // The existing block is read first, so that overrides of other properties survive the write.
    r->GetPropertyBlock(block);
    block.SetColor("_Color", primary);
    block.SetColor("_EmissionColor", outline);
    r->SetPropertyBlock(block);
  }
}

void HookController::SetAlpha(float alpha) {
  for (auto& r : _meshRenderers) {
    if (!r) continue;
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    Color base = r->sharedMaterial ? r->sharedMaterial->color : Color::white();
    Color c = block.HasColor("_Color") ? block.GetColor("_Color") : base;
    // Taken from the material's alpha, not the current one, so repeated calls do not add up: 0.8
    // at a share of 0.5 gives 0.4 each time. The overriding colour itself is kept.
    c.a = base.a * alpha;
    block.SetColor("_Color", c);
    r->SetPropertyBlock(block);
  }
}

void HookController::PlayErrorColorTransition() {
  // A flash still running is stopped first; otherwise two tweens would write different colours to
  // the same renderers.
  if (_materialTweening.IsActive()) _materialTweening.Kill(false);
  Color primary = _pinColor ? _pinColor->PrimaryColor() : Color::white();
  Color outline = _pinColor ? _pinColor->OutlineColor() : Color::white();
  Handle<HookController> self(this);
  WriteColorOverride(Color::red(), Color::red());
  _materialTweening = engine::DOVirtual::Float(0.0f, 1.0f, 1.0f, [self, primary, outline](float t) {
    if (self) self->WriteColorOverride(Color::Lerp(Color::red(), primary, t), Color::Lerp(Color::red(), outline, t));
  });
  _materialTweening.SetTarget(this);
  _materialTweening.OnComplete([self] {
    if (self) self->_materialTweening = {};
  });
}

void HookController::BreakIce() {
  if (!_iceBlock) {
    // With no block there is nothing to wear down, so one hit frees the hook.
    _frozen = false;
    return;
  }
  _iceBlock->Break();
  // The hook stays frozen until the block reports itself broken, which can take several calls.
  _frozen = !_iceBlock->IsBroken();
}

void HookController::BreakIceCompetely() {
  // Relies on every Break bringing the block nearer to broken; otherwise the loop would not end.
  if (_frozen && _iceBlock)
    while (!_iceBlock->IsBroken()) _iceBlock->Break();
  _frozen = false;
}

const std::vector<engine::Handle<engine::Collider>>& HookController::PartColliders() {
  // A separate flag, not a test for an empty list, so a hook without parts is searched just once.
  // Parts added after that first call are not picked up.
  if (!partCollidersFound_) {
    partCollidersFound_ = true;
    for (HookPart* part : gameObject()->GetComponentsInChildren<HookPart>(/*includeInactive=*/true))
      for (engine::Collider* collider : part->gameObject()->GetComponents<engine::Collider>())
        partColliders_.emplace_back(collider);
  }
  return partColliders_;
}

void HookController::DisableColliders() {
  // Wider than PartColliders: it takes every collider below the hook, those on inactive objects
  // included.
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
}

}  // namespace Tugwick
