/*
 * Turns a click, or a call by name through Describe, into an open request to the UIManager current
 * at that time.
 */
#include "framework/panel_opener.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "framework/ui_manager.h"

namespace GameExtension {

void PanelOpener::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OpenPanel(); });
}

void PanelOpener::OpenPanel() {
  // Does nothing without a manager or panel. eventHandler is absent from Describe, so code
  // supplies it.
  if (auto* panels = UIManager::Instance(); panels && panel) panels->OpenPanel(panel.get(), duration, eventHandler);
}

void PanelOpener::Describe(engine::Fields<PanelOpener>& f) {
  f.Field("panel", &PanelOpener::panel).Field("duration", &PanelOpener::duration);
  f.Method("OpenPanel", &PanelOpener::OpenPanel);
}

}  // namespace GameExtension
