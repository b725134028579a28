#include "tugwick/level/tutorial_controller.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/tugwick_level.h"

namespace Tugwick {

using engine::Handle;

void TutorialController::ShowTutorial(TugwickLevel* lvl) {
  level = lvl;
  HookController* first = nullptr;
  if (lvl)
    for (auto& h : lvl->TutorialHooks())
      if (h) {
        first = h.get();
        break;
      }
  if (!first) {
    Hide();
    return;
  }
  if (_tutorialElement) _tutorialElement->gameObject()->SetActive(true);
  SetTarget(first);
  if (!fingerTween.IsActive() && _tutorialElement && _tutorialElement->_tutorialTransform) {
    // The hand taps the hook: from a little below and to the right its fingertip comes down onto
    // the hook (the hand's authored place) and presses (the hand a little smaller), then lifts
    // back and waits before the next tap.
    engine::Transform* t = _tutorialElement->_tutorialTransform.get();
    const engine::Vector3 press = t->localPosition, hover = press + TAP_LIFT;
    const float size = t->localScale.get().x;
    t->localPosition = hover;
    engine::Sequence s = engine::DOTween::Sequence();
    s.Append(engine::DOLocalMove(t, press, 0.22f).SetEase(engine::Ease::InQuad));
    s.Join(engine::DOScale(t, size * 0.86f, 0.22f).SetEase(engine::Ease::InQuad));
    s.AppendInterval(0.14f);
    s.Append(engine::DOLocalMove(t, hover, 0.3f).SetEase(engine::Ease::OutQuad));
    s.Join(engine::DOScale(t, size, 0.3f).SetEase(engine::Ease::OutQuad));
    s.AppendInterval(0.45f);
    s.SetLoops(-1);
    s.SetTarget(this);
    fingerTween = s;
  }
}

void TutorialController::Hide() {
  if (_tutorialElement) _tutorialElement->gameObject()->SetActive(false);
}

bool TutorialController::IsShown() const { return _tutorialElement && _tutorialElement->gameObject()->activeSelf(); }

void TutorialController::SetTarget(HookController* hook) {
  if (!hook) return;
  if (_tutorialElement && !_tutorialElement->gameObject()->activeSelf())
    _tutorialElement->gameObject()->SetActive(true);
  Handle<TutorialController> self(this);
  hook->OnMoveOut.Add([self](HookController*) {
    if (self) self->Hide();
  });
  hook->OnMoveOutSuccess.Add([self](HookController* h) {
    if (self) self->TryNextHook(h);
  });
  if (_tutorialElement && _tutorialElement->_tutorialSprite) {
    engine::SpriteRenderer* sprite = _tutorialElement->_tutorialSprite.get();
    engine::Color c = sprite->color;
    c.a = 0;
    sprite->color = c;
    engine::Tween fade = engine::DOVirtual::Float(0, 1, 0.5f, [s = Handle<engine::SpriteRenderer>(sprite)](float a) {
      if (s) s->color.a = a;
    });
    fade.SetTarget(sprite);
  }
  targetHandle = hook->hookHandle ? hook->hookHandle->transform() : hook->transform();
}

void TutorialController::TryNextHook(HookController* removedHook) {
  if (!level) {
    Hide();
    return;
  }
  auto& list = level->TutorialHooks();
  auto it = std::find_if(list.begin(), list.end(),
                         [removedHook](const Handle<HookController>& h) { return h.get() == removedHook; });
  long i = it == list.end() ? -1 : it - list.begin();
  size_t next = static_cast<size_t>(i + 1);
  if (next < list.size() && list[next])
    SetTarget(list[next].get());
  else
    Hide();
}

void TutorialController::LateUpdate() {
  if (!targetHandle || !gameCamera || !_tutorialElement) return;
  engine::Vector3 cam = gameCamera->transform()->position();
  engine::Vector3 d = targetHandle->position() - cam;
  engine::Vector3 dir = d.magnitude() < 0.00001f ? engine::Vector3::zero() : d.normalized();
  engine::Transform* t = _tutorialElement->transform();
  t->SetPosition(cam + dir * distance);
  if (dir.magnitude() > 0) t->SetRotation(engine::Quaternion::LookRotation(dir));
}

}  // namespace Tugwick
