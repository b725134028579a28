#include "framework/framework_types.h"

#include "engine/fields.h"
#include "framework/persistent_scene_object.h"

namespace GameExtension {

void RegisterFrameworkTypes() { engine::Register<PersistentSceneObject>("PersistentSceneObject"); }

}  // namespace GameExtension
