/*
 * Turns a click, or a call by name through Describe, into a close request to the UIManager found
 * at that moment.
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
  auto* panels = UIManager::Instance();
  if (!panels) return;
  // An empty handle, whether never set or its panel destroyed, means the top panel.
  if (!panel)
    panels->ClosePanel(duration);
  else
    panels->ClosePanel(panel.get(), duration);
}

void PanelCloser::Describe(engine::Fields<PanelCloser>& f) {
  f.Field("panel", &PanelCloser::panel).Field("duration", &PanelCloser::duration);
  f.Method("ClosePanel", &PanelCloser::ClosePanel);
}

}  // namespace GameExtension
