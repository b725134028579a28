/*
 * Keeps panels in a stack whose last entry is on top. Opening tells the old top it is covered,
 * pushes the new panel and animates it in; closing pops the top, resumes the one beneath, then
 * animates the popped one out. Start callbacks run before the animation and end callbacks when its
 * tween completes, so the open and close events do not wait for that completion. The mask image is
 * attached to a scaled panel on top and switched off when closing uncovers a fading panel or none.
 */
#include "tugwick/ui/tugwick_ui_manager.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace Tugwick::UI {

namespace {
// Starts from the current alpha, so a close begun at 0.4 runs from 0.4 to 0 without a jump. The
// handle lets the tween outlive the group.
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float duration) {
  engine::Handle<engine::CanvasGroup> g(group);
  engine::Tween t = engine::DOVirtual::Float(group->alpha, to, duration, [g](float a) {
    if (g) g->alpha = a;
  });
  t.SetTarget(group);
  return t;
}
}  // namespace

using GameExtension::UIPanel;

namespace {
// A scaled panel takes presses while it is open, not while it shrinks away (a second press on a
// closing panel's button would take its offer twice).
void SetTakesPresses(UIPanel* panel, bool takes) {
  auto* group = panel->gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) {
    if (takes) return;  // a panel never closed takes presses as it is
    // This group sits on the panel itself, not on a child, so FindCanvasGroup does not see it and
    // the panel still scales.
    group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  }
  group->interactable = takes;
  group->blocksRaycasts = takes;
}
}  // namespace

// A child with the right name but no canvas group is passed over and the search goes on.
engine::CanvasGroup* UIManager::FindCanvasGroup(UIPanel* panel) {
  if (!panel) return nullptr;
  for (engine::Transform* child : panel->transform()->children())
    if (child->gameObject()->name == "CanvasGroup")
      if (auto* g = child->gameObject()->GetComponent<engine::CanvasGroup>()) return g;
  return nullptr;
}

bool UIManager::OpenPanel(UIPanel* panel, float duration, PanelHandler panelEvent) {
  if (!panel) return false;
  if (!panels.empty()) {
    UIPanel* top = panels.back().get();
    if (top) {
      if (top->EventHandler && top->EventHandler->onOverlay) top->EventHandler->onOverlay();
      top->OnOverlay();
    }
  }
  panels.push_back(panel);
  panel->gameObject()->SetActive(true);
  panel->OnShowStart();
  // Set after OnShowStart, so that call still sees the handler of an earlier opening.
  panel->EventHandler = panelEvent;
  if (panelEvent && panelEvent->onShow.onStart) panelEvent->onShow.onStart();
  engine::Handle<UIPanel> p(panel);
  auto showEnd = [p] {
    if (!p) return;
    p->OnShowEnd();
    if (p->EventHandler && p->EventHandler->onShow.onEnd) p->EventHandler->onShow.onEnd();
  };
  if (engine::CanvasGroup* group = FindCanvasGroup(panel)) {
    group->interactable = true;
    // FadeGroup reads its start value from here, so this must come first.
    group->alpha = 0;
    FadeGroup(group, 1, duration).OnComplete(showEnd);
  } else {
    // Undoes the block left by an earlier AnimateClose.
    SetTakesPresses(panel, true);
    engine::DOScale(panel->transform(), 1.0f, duration).OnComplete(showEnd);
    AttachMaskTo(panel->transform());
  }
  OnOpenPanel.Invoke();
  return true;
}

void UIManager::AnimateClose(UIPanel* panel, float duration) {
  engine::Handle<UIPanel> p(panel);
  if (engine::CanvasGroup* group = FindCanvasGroup(panel)) {
    FadeGroup(group, 0, duration).OnComplete([p] {
      if (!p) return;
      p->OnCloseEnd();
      if (p->EventHandler && p->EventHandler->onClose.onEnd) p->EventHandler->onClose.onEnd();
      // Tested again because the callbacks above may have destroyed the panel.
      if (p) p->gameObject()->SetActive(false);
    });
    group->interactable = false;
  } else {
    SetTakesPresses(panel, false);
    engine::DOScale(panel->transform(), 0.0f, duration).OnComplete([p] {
      if (!p) return;
      p->OnCloseEnd();
      if (p->EventHandler && p->EventHandler->onClose.onEnd) p->EventHandler->onClose.onEnd();
    });
  }
}

bool UIManager::ClosePanel(float duration) {
  while (!panels.empty() && !panels.back()) panels.pop_back();
  if (panels.empty()) return false;
  UIPanel* closing = panels.back().get();
  panels.pop_back();
  // A destroyed panel beneath counts as none: nothing is resumed and the mask goes off.
  if (panels.empty() || !panels.back()) {
    if (engine::Image* mask = PanelMask()) mask->SetEnabled(false);
  } else {
    UIPanel* top = panels.back().get();
    if (top->EventHandler && top->EventHandler->onResume) top->EventHandler->onResume();
    top->OnResume();
    if (FindCanvasGroup(top)) {
      if (engine::Image* mask = PanelMask()) mask->SetEnabled(false);
    } else {
      AttachMaskTo(top->transform());
    }
  }
  closing->OnCloseStart();
  if (closing->EventHandler && closing->EventHandler->onClose.onStart) closing->EventHandler->onClose.onStart();
  AnimateClose(closing, duration);
  OnClosePanel.Invoke();
  return true;
}

bool UIManager::ClosePanel(UIPanel* panel, float duration) {
  if (!panel) return false;
  // The top panel takes the stack path, so the one beneath it is resumed.
  if (!panels.empty() && panels.back().get() == panel) return ClosePanel(duration);
  panel->OnCloseStart();
  if (panel->EventHandler && panel->EventHandler->onClose.onStart) panel->EventHandler->onClose.onStart();
  AnimateClose(panel, duration);
  OnClosePanel.Invoke();
  return true;
}

}  // namespace Tugwick::UI
