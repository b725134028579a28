/*
 * Keeps enabled lights in a list from which main() picks the directional light, and derives a
 * light's direction from its transform.
 */
#include "engine/render/light.h"

#include "engine/scene/enabled_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

Vector3 Light::direction() const { return transform()->forward().normalized(); }

// main() searches only this list, so both hooks must stay paired.
void Light::OnEnable() { EnabledComponents<Light>::Add(this); }
void Light::OnDisable() { EnabledComponents<Light>::Remove(this); }

Light* Light::main() {
  for (Light* l : EnabledComponents<Light>::List())
    if (l->type == LightType::Directional) return l;
  // Null is a normal result that callers must handle.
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
