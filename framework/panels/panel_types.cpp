/*
 * Registers the panel classes from framework/panels under fixed names, with no build condition
 * around the function.
 */
#include "framework/panels/panel_types.h"

#include "engine/fields.h"
#include "framework/panels/on_off_btn.h"
#include "framework/panels/panel_closer.h"
#include "framework/panels/panel_opener.h"
#include "framework/panels/ui_manager.h"
#include "framework/panels/yes_or_no_panel.h"

namespace GameExtension {

void RegisterPanelTypes() {
  // Only the first two names carry the GameExtension prefix; the other four are bare, so the
  // prefix cannot be assumed for a lookup by name.
  engine::Register<UIPanel>("GameExtension.UIPanel");
  engine::Register<UIManager>("GameExtension.UIManager");
  engine::Register<PanelOpener>("PanelOpener");
  engine::Register<PanelCloser>("PanelCloser");
  engine::Register<OnOffBtn>("OnOffBtn");
  engine::Register<YesOrNoPanel, UIPanel>("YesOrNoPanel");
}

}  // namespace GameExtension
