#include "framework/framework_types.h"

#include "engine/fields.h"
#include "framework/audio_manager.h"
#include "framework/panel_types.h"
#include "framework/persistent_scene_object.h"
#include "framework/screen_widgets.h"

namespace GameExtension {

void RegisterFrameworkTypes() {
  engine::Register<PersistentSceneObject>("PersistentSceneObject");
  engine::Register<AudioManager>("GameExtension.AudioManager");
#if FRAMEWORK_HAS_SCREEN_WIDGETS
  RegisterPanelTypes();
#endif
}

}  // namespace GameExtension
