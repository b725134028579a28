/*
 * Describes two panel fields by name; EventHandler is left out, as OpenPanel sets it.
 */
#include "framework/ui_panel.h"

#include "engine/scene/fields.h"

namespace GameExtension {

void UIPanel::Describe(engine::Fields<UIPanel>& f) {
  f.Field("canBackByMask", &UIPanel::canBackByMask).Field("backButtons", &UIPanel::backButtons);
}

}  // namespace GameExtension
