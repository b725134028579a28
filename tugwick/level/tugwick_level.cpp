/*
 * Runs the hooks of one level attempt: it collects them, gives them their look, hears how each
 * pull ends and decides when the level is won or lost. InitHooks must come first, since the other
 * steps work on the list it builds. Each hook reports back through its success or fail callback; a
 * success takes it off the lists, and either may end the level. MoveOutPin sends hooks out as a
 * help, and those leave through the same success callback, so the win is found in one place.
 */
#include "tugwick/level/tugwick_level.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gloken_audio_manager.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/ice_block.h"

namespace Tugwick {

using engine::Handle;

namespace {
// A hook that is not in the list is no error, so the caller can try both lists without asking
// first.
void RemoveHook(std::vector<Handle<HookController>>& list, const HookController* hook) {
  auto it = std::find_if(list.begin(), list.end(), [hook](const Handle<HookController>& h) { return h.get() == hook; });
  if (it != list.end()) list.erase(it);
}

// Zero without a controller; the callers check for the controller themselves before they fail the
// level.
int MovesLeft() {
  GameController* gc = GameController::Instance();
  return gc ? gc->LeftMove() : 0;
}
}  // namespace

void TugwickLevel::Describe(engine::Fields<TugwickLevel>& f) {
  f.Field("_tutorialHooks", &TugwickLevel::_tutorialHooks);
}

void TugwickLevel::InitHooks() {
  canMoveHook_ = true;
  _hooks.clear();
  helped_.clear();
  // The callbacks hold a handle instead of a bare `this`, so a hook that finishes after the level
  // is gone calls nothing.
  Handle<TugwickLevel> self(this);
  for (engine::Transform* child : transform()->children()) {
    HookController* hook = child->gameObject()->GetComponent<HookController>();
    if (!hook) continue;
    hook->OnMoveOutSuccess.Set([self](HookController* h) {
      if (self) self->OnHookMoveOutSuccess(h);
    });
    hook->OnMoveOutFail.Set([self](HookController* h) {
      if (self) self->OnHookMoveOutFail(h);
    });
    // LevelGround builds the floor from these boxes, so each is computed before its hook joins the
    // list.
    hook->CalculateBoundingBox();
    _hooks.push_back(hook);
  }
}

void TugwickLevel::InitTutorialHooks() {
  // Runs from the back, so erasing an entry does not shift those still to be checked.
  for (size_t i = _tutorialHooks.size(); i-- > 0;)
    if (!_tutorialHooks[i]) _tutorialHooks.erase(_tutorialHooks.begin() + static_cast<long>(i));
}

void TugwickLevel::InitHooksMaterial(PinMaterialId pinMaterialId) {
  ColorHolder* holder = ColorHolder::Instance();
  if (!holder) {
    engine::Log::Error("level \"{}\": no colour table in the scene; hooks keep their look", gameObject()->name);
    return;
  }
  PinMaterial* levelMaterial = holder->GetMaterial(pinMaterialId);
  const PinColor* defaultColor = holder->GetColor(PinColorID::color1);
  for (auto& h : _hooks) {
    HookController* hook = h.get();
    if (!hook) continue;
    // A hook's own override comes before the level's material; colours work the same way, with
    // color1 as the common default.
    PinMaterial* material =
        hook->IsMaterialOverrided() ? holder->GetMaterial(hook->OverridedMaterial()) : levelMaterial;
    const PinColor* color = hook->IsColorOverrided() ? holder->GetColor(hook->OverrideColor()) : defaultColor;
    if (!material) {
      engine::Log::Error("level \"{}\": hook \"{}\" names a material missing from the colour table", gameObject()->name,
                         hook->gameObject()->name);
      material = levelMaterial;
    }
    if (!color) {
      engine::Log::Error("level \"{}\": hook \"{}\" names a colour missing from the colour table", gameObject()->name,
                         hook->gameObject()->name);
      color = defaultColor;
    }
    hook->SetMaterial(material);
    hook->SetColor(color);
  }
}

// A frozen hook counts as three moves and any other as one: two free hooks and one frozen give 1 +
// 1 + 3 = 5.
int TugwickLevel::GetMinimalMoveCount() const {
  int n = 0;
  for (auto& h : _hooks)
    if (h) n += h->IsFrozen() ? 3 : 1;
  return n;
}

void TugwickLevel::OnHookMoveOutSuccess(HookController* hook) {
  RemoveHook(_hooks, hook);
  RemoveHook(_tutorialHooks, hook);
  OnHookRemoved.Invoke(hook);
  GameController* gc = GameController::Instance();
  // The hook is already off the list, and this test comes before the one for moves, so sending the
  // last hook out with the last move wins.
  if (_hooks.empty()) {
    if (gc) gc->GameClear();
    return;
  }
  // With no moves left, a hook still on its way may yet win the level, so the verdict waits for
  // it. If two are moving, the first to finish decides nothing and the second one's callback tests
  // again.
  if (MovesLeft() <= 0 && !HasAnotherMovingHook(hook) && gc) gc->GameFail();
}

void TugwickLevel::OnHookMoveOutFail(HookController* hook) {
  ShakeAllHookWhichNotMoving();
  GameController* gc = GameController::Instance();
  if (MovesLeft() <= 0 && !HasAnotherMovingHook(hook) && gc) gc->GameFail();
}

bool TugwickLevel::HasAnotherMovingHook(const HookController* cur) const {
  // The current hook is left out because it may still read as moving inside its own callback.
  for (auto& h : _hooks)
    if (h && h.get() != cur && h->IsMoving) return true;
  return false;
}

void TugwickLevel::ShakeAllHookWhichNotMoving() {
  // Stays false until the whole group of shakes has completed.
  canMoveHook_ = false;
  engine::Sequence group = engine::DOTween::Sequence();
  bool any = false;
  for (auto& h : _hooks) {
    if (!h || h->IsMoving) continue;
    engine::Tween t = h->PlayShake();
    if (!t.IsActive()) continue;
    group.Join(t);
    any = true;
  }
  Handle<TugwickLevel> self(this);
  auto done = [self] {
    if (self) self->canMoveHook_ = true;
  };
  // With nothing to shake, the flag is given back at once instead of waiting for an empty group to
  // complete.
  if (!any) {
    group.Kill();
    done();
    return;
  }
  group.SetTarget(this);
  group.OnComplete(done);
}

void TugwickLevel::MoveOutPin(int pinCount) { StartCoroutine(IEMoveOutPin(pinCount)); }

// Sends up to `pinCount` hooks out, tutorial hooks first and then the rest in level order, and
// ends early when none is left to send.
engine::Routine TugwickLevel::IEMoveOutPin(int pinCount) {
  while (pinCount > 0) {
    Handle<HookController> entry;
    if (!_tutorialHooks.empty()) {
      entry = _tutorialHooks.front();
      _tutorialHooks.erase(_tutorialHooks.begin());
    } else {
      // Helped hooks stay in _hooks until they have left, so the clear comes once, after the
      // last one; the help never sends a hook twice.
      for (auto& h : _hooks) {
        if (!h || h->IsMoving) continue;
        if (std::find(helped_.begin(), helped_.end(), h.get()) != helped_.end()) continue;
        entry = h;
        break;
      }
      if (!entry) co_return;
    }
    HookController* hook = entry.get();
    // An entry that is gone, moving or already helped is dropped without using up the count. With
    // a count of 2 and three tutorial hooks, the first of them moving, the second and third are
    // sent.
    if (!hook || hook->IsMoving || std::find(helped_.begin(), helped_.end(), hook) != helped_.end()) continue;
    helped_.push_back(hook);
    HookHandle* handle = hook->gameObject()->GetComponentInChildren<HookHandle>(true);
    engine::Vector3 direction = handle ? handle->GetMoveOutDirection() : hook->transform()->up();
    // This routine does not ask whether the way is free. The ice is broken and the colliders are
    // switched off before the move begins.
    if (hook->IsFrozen()) hook->BreakIceCompetely();
    hook->PlayBound();
    hook->DisableColliders();
    hook->PlayMoveOut(direction);
    pinCount -= 1;
    if (auto* gloken = GlokenAudioManager::Instance()) gloken->Play();
    // Counted in real time, so the gap between hooks does not depend on the game's time scale.
    // Hooks may leave meanwhile, which is why each turn chooses and checks afresh.
    co_await engine::WaitForSecondsRealtime(0.1);
  }
}

}  // namespace Tugwick
