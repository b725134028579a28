// A light. The first active directional light shades every lit mesh: it shines along its
// transform's forward axis. Without one, meshes are lit from above and in front.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

enum class LightType { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  Color ambient{0.45f, 0.45f, 0.5f, 1};  // light from everywhere added to the direct light
  float shadowStrength = 0.35f;          // darkness of ground shadows (0: none)
  float shadowPlaneY = 0;                // height of the ground the shadows fall on

  Vector3 direction() const;  // where the light travels (unit)
  // The first enabled directional light (in the order they were enabled), or null.
  static Light* main();

  static void Describe(Fields<Light>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
