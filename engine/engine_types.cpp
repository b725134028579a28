// The engine's own component types, registered for data files and copying.
#include "engine/fields.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

// Each service registers its own component types; these are defined beside them.
void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterUITypes();
void RegisterAudioTypes();

void RegisterEngineTypes() {
  Register<Transform>("Transform");
  Register<Camera>("Camera");
  Register<Animation>("Animation");
  Register<Animator, Animation>("Animator");
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUITypes();
  RegisterAudioTypes();
}

}  // namespace engine
