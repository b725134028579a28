/*
 * Binds each component class to the string that data files use for it. The strings must stay in
 * step with those files, whatever the classes are called in C++.
 */
#include "framework/framework_types.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/audio_manager.h"
#include "framework/home_btn.h"
#include "framework/on_off_btn.h"
#include "framework/panel_closer.h"
#include "framework/panel_opener.h"
#include "framework/persistent_scene_object.h"
#include "framework/safe_area_fitter.h"
#include "framework/ui_manager.h"
#include "framework/yes_or_no_panel.h"

namespace GameExtension {

void RegisterFrameworkTypes() {
  engine::Register<PersistentSceneObject>("PersistentSceneObject");
  engine::Register<AudioManager>("GameExtension.AudioManager");
  engine::Register<UIPanel>("GameExtension.UIPanel");
  engine::Register<SafeAreaFitter>("GameExtension.SafeAreaFitter");
  engine::Register<UIManager>("GameExtension.UIManager");
  // The prefix does not follow the namespace: PanelOpener lives in GameExtension but registers
  // under its bare name, unlike UIPanel above.
  engine::Register<PanelOpener>("PanelOpener");
  engine::Register<PanelCloser>("PanelCloser");
  engine::Register<OnOffBtn>("OnOffBtn");
  // The second type argument ties it to UIPanel.
  engine::Register<YesOrNoPanel, UIPanel>("YesOrNoPanel");
  engine::Register<HomeBtn>("HomeBtn");
}

}  // namespace GameExtension
