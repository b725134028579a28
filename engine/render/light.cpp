#include "engine/render/light.h"

#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

Vector3 Light::direction() const { return transform()->forward().normalized(); }

Light* Light::main() {
  for (Light* l : World::Current().FindObjectsOfType<Light>())
    if (l->IsEnabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

void Light::Describe(Fields<Light>& f) {
  f.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowPlaneY", &Light::shadowPlaneY);
}

}  // namespace engine
