#include "framework/framework_types.h"

#include "engine/fields.h"
#include "framework/audio_manager.h"
#include "framework/persistent_scene_object.h"

namespace GameExtension {

void RegisterFrameworkTypes() {
  engine::Register<PersistentSceneObject>("PersistentSceneObject");
  engine::Register<AudioManager>("GameExtension.AudioManager");
}

}  // namespace GameExtension
