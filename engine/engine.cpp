#include "engine/engine.h"

#include "engine/scene/world.h"

namespace engine {

// Each module registers its own types; they are defined beside them.
void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterUITypes();
void RegisterAudioTypes();
void RegisterSimulatedHostTypes();

void RegisterEngineTypes() {
  RegisterSceneTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUITypes();
  RegisterAudioTypes();
  RegisterSimulatedHostTypes();
}

}  // namespace engine
