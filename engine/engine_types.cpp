// The engine's own component types, registered for data files and copying.
#include "engine/scene/fields.h"
#include "engine/scene/animation.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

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
