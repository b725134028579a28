// The Tugwick screen manager: the panel stack of the framework, where a panel with a direct child
// "CanvasGroup" fades instead of scaling, and listeners hear every opening and closing.
#pragma once

#include "framework/ui_manager.h"
#include "tugwick/data/event.h"
#include "tugwick/level/gaming_ui_manager.h"

namespace engine {
class CanvasGroup;
}

namespace Tugwick::UI {

class UIManager : public GameExtension::UIManager {
 public:
  Event<> OnOpenPanel;
  Event<> OnClosePanel;

  bool OpenPanel(GameExtension::UIPanel* panel, float duration, PanelHandler panelEvent = nullptr) override;
  bool ClosePanel(float duration) override;
  bool ClosePanel(GameExtension::UIPanel* panel, float duration) override;

  virtual uint64_t SubscribeOnOpen(std::function<void()> fn) { return OnOpenPanel.Add(std::move(fn)); }
  virtual void UnsubscribeOnOpen(uint64_t t) { OnOpenPanel.Remove(t); }
  virtual uint64_t SubscribeOnClose(std::function<void()> fn) { return OnClosePanel.Add(std::move(fn)); }
  virtual void UnsubscribeOnClose(uint64_t t) { OnClosePanel.Remove(t); }

  // The canvas group on the panel's direct child "CanvasGroup"; none for a scaled panel.
  static engine::CanvasGroup* FindCanvasGroup(GameExtension::UIPanel* panel);

 private:
  void AnimateClose(GameExtension::UIPanel* panel, float duration);
};

}  // namespace Tugwick::UI
