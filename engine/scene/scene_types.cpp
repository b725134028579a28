// The scene's own component types, registered for data files and copying.
#include "engine/scene/animation.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void RegisterSceneTypes() {
  Register<Transform>("Transform");
  Register<Animation>("Animation");
  Register<Animator, Animation>("Animator");
}

}  // namespace engine
