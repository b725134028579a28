/*
 * Wires the button on the same object to ClosePanel, which passes duration to the current
 * UIManager and picks the overload by whether a panel is set.
 */
#include "framework/panel_closer.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "framework/ui_manager.h"

namespace GameExtension {

void PanelCloser::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { ClosePanel(); });
}

void PanelCloser::ClosePanel() {
  // A handle whose panel has been destroyed also reads empty and takes the top-panel route.
  if (!panel)
    UIManager::Instance()->ClosePanel(duration);
  else
    UIManager::Instance()->ClosePanel(panel.get(), duration);
}

void PanelCloser::Describe(engine::Fields<PanelCloser>& f) {
  f.Field("panel", &PanelCloser::panel).Field("duration", &PanelCloser::duration);
  f.Method("ClosePanel", &PanelCloser::ClosePanel);
}

}  // namespace GameExtension
