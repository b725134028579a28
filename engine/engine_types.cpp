// The engine's own component types, registered for data files and copying.
#include "engine/fields.h"
#include "engine/camera.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

void RegisterEngineTypes() {
  Register<Transform>("Transform");
  Register<Camera>("Camera");
}

}  // namespace engine
