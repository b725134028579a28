/*
 * Registers the panel classes only when FRAMEWORK_HAS_SCREEN_WIDGETS is 1; screen_widgets.h must
 * be included before the test, because an undefined macro counts as 0 and would silently drop the
 * function.
 */
#include "framework/panel_types.h"

#include "framework/screen_widgets.h"
#if FRAMEWORK_HAS_SCREEN_WIDGETS

#include "engine/fields.h"
#include "framework/on_off_btn.h"
#include "framework/panel_closer.h"
#include "framework/panel_opener.h"
#include "framework/ui_manager.h"
#include "framework/yes_or_no_panel.h"

namespace GameExtension {

// Uses the same six names as RegisterFrameworkTypes, so a renamed type has to change in both.
void RegisterPanelTypes() {
  engine::Register<UIPanel>("GameExtension.UIPanel");
  engine::Register<UIManager>("GameExtension.UIManager");
  engine::Register<PanelOpener>("PanelOpener");
  engine::Register<PanelCloser>("PanelCloser");
  engine::Register<OnOffBtn>("OnOffBtn");
  engine::Register<YesOrNoPanel, UIPanel>("YesOrNoPanel");
}

}  // namespace GameExtension

#endif  // FRAMEWORK_HAS_SCREEN_WIDGETS
