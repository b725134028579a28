/*
 * Runs a stack of panels by scale tweens and keeps one mask behind whichever is on top. OpenPanel
 * tells the covered panel, pushes the new one and starts it growing; closing the top panel pops it
 * first, starts the shrink and resumes the one below. The stack is therefore up to date before the
 * tween ends, while the end stages wait for it. Both paths move the mask with AttachMaskTo, whose
 * coroutine finishes the placement a frame later; closing the last panel hides the mask instead.
 */
#include "framework/ui_manager.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_instance.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace GameExtension {

namespace {
// Calling an empty std::function throws, so this check lets a handler leave any stage unset.
void Call(const std::function<void()>& fn) {
  if (fn) fn();
}
}  // namespace

UIManager* UIManager::Instance() { return engine::WorldInstance<UIManager>::Get(); }

void UIManager::Awake() {
  engine::WorldInstance<UIManager>::Set(this);
  PanelMask()->gameObject()->name = "PanelMask";
}

engine::Image* UIManager::PanelMask() {
  // A destroyed mask reads empty here, so the next use builds a fresh one.
  if (panelMask_) return panelMask_.get();
  engine::GameObject* go = engine::GameObject::Create("PanelMask", transform(), engine::TransformKind::Rect);
  auto* image = go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  button->onClick.AddListener([this] {
    UIPanel* top = Top();
    if (top && top->canBackByMask) ClosePanel(0.25f);
  });
  engine::RectTransform* rect = image->rectTransform();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  image->color = engine::Color{0, 0, 0, 0.5f};
  image->SetEnabled(false);
  panelMask_ = image;
  return image;
}

UIPanel* UIManager::Top() {
  while (!panels.empty() && !panels.back()) panels.pop_back();
  return panels.empty() ? nullptr : panels.back().get();
}

bool UIManager::OpenPanel(UIPanel* panel, float duration, std::shared_ptr<PanelEventHandler> panelEvent) {
  if (!panel) return false;
  if (UIPanel* top = Top()) {
    if (top->EventHandler) Call(top->EventHandler->onOverlay);
    top->OnOverlay();
  }
  panels.push_back(panel);
  // The hook runs before the new handler is stored, so inside it EventHandler is still the one
  // from an earlier opening, or null.
  panel->OnShowStart();
  panel->EventHandler = std::move(panelEvent);
  if (panel->EventHandler) Call(panel->EventHandler->onShow.onStart);
  // The handle reads empty if the panel is destroyed during the tween, which a raw pointer could
  // not tell.
  engine::Handle<UIPanel> shown = panel;
  engine::DOScale(panel->transform(), engine::Vector3::one(), duration).OnComplete([shown] {
    if (!shown) return;
    shown->OnShowEnd();
    if (shown->EventHandler) Call(shown->EventHandler->onShow.onEnd);
  });
  AttachMaskTo(panel->transform());
  return true;
}

bool UIManager::ClosePanel(float duration) {
  UIPanel* panel = Top();
  if (!panel) return false;
  // Popped before the callbacks run, so they see the stack without this panel.
  panels.pop_back();
  panel->OnCloseStart();
  if (panel->EventHandler) Call(panel->EventHandler->onClose.onStart);
  engine::Handle<UIPanel> closed = panel;
  engine::DOScale(panel->transform(), engine::Vector3::zero(), duration).OnComplete([closed] {
    if (!closed) return;
    closed->OnCloseEnd();
    if (closed->EventHandler) Call(closed->EventHandler->onClose.onEnd);
  });
  if (UIPanel* top = Top()) {
    if (top->EventHandler) Call(top->EventHandler->onResume);
    top->OnResume();
    AttachMaskTo(top->transform());
  } else {
    PanelMask()->SetEnabled(false);
  }
  return true;
}

bool UIManager::ClosePanel(UIPanel* panel, float duration) {
  if (!panel) return false;
  if (Top() == panel) return ClosePanel(duration);
  // Closed where it stands: handler first, then the hook, in both stages.
  if (panel->EventHandler) Call(panel->EventHandler->onClose.onStart);
  panel->OnCloseStart();
  engine::Handle<UIPanel> closed = panel;
  engine::DOScale(panel->transform(), engine::Vector3::zero(), duration).OnComplete([closed] {
    if (!closed) return;
    if (closed->EventHandler) Call(closed->EventHandler->onClose.onEnd);
    closed->OnCloseEnd();
  });
  return true;
}

bool UIManager::BackTop() {
  UIPanel* top = Top();
  if (!top) return false;
  if (top->backButtons.empty()) {
    ClosePanel(0.25f);
    return true;
  }
  // Its way on only: a panel none of whose back buttons is to be pressed yet stays (no dead end).
  for (const auto& button : top->backButtons)
    if (button && button->IsInteractable()) {
      // One press per back key: leaving the loop at once also avoids reading backButtons after a
      // click that may have changed the panel.
      button->Click();
      break;
    }
  return true;
}

void UIManager::AttachMaskTo(engine::Transform* target) {
  engine::Image* mask = PanelMask();
  engine::RectTransform* rect = mask->rectTransform();
  // Sibling indexes compare only under one parent, so the mask joins the target's parent before
  // they are read.
  if (rect->parent() != target->parent()) {
    rect->SetParent(target->parent());
    rect->anchoredPosition = {0, 0};
  }
  // With the target at 3 and the mask at 1, the mask goes to 2: its removal drops the target to 2
  // and its insertion pushes it back to 3. With the mask at 5 it goes to 3, and the target moves
  // to 4.
  int t = target->GetSiblingIndex();
  int m = rect->GetSiblingIndex();
  // Taking the mask out of a place before the target moves the target down by one.
  if (m != t - 1) rect->SetSiblingIndex(std::max(m < t ? t - 1 : t, 1));
  StartCoroutine(AdjustPanelMask());
  mask->SetEnabled(true);
}

engine::Routine UIManager::AdjustPanelMask() {
  co_await engine::NextFrame();
  engine::Image* mask = PanelMask();
  mask->transform()->localPosition = engine::Vector3::zero();
  mask->transform()->localScale = engine::Vector3::one();
  // A panel opened and closed within that frame has hidden the mask for good: showing it again
  // would leave a full-screen mask over nothing, catching every tap.
  if (Top()) mask->SetEnabled(true);
}

}  // namespace GameExtension
