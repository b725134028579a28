// Rendering settings that a set of scenes brings along: the sky behind cameras that clear with
// Skybox, and the light and ground shadows of scenes that have no light of their own. While an
// asset is active (GraphicsSettings) the renderer uses it in place of its built-in defaults; a
// scene's own Light and a camera's own solid colour or gradient still win. Loaded from a JSON
// file of the fields below ("Rendering/GoodsSort" -> content/Rendering/GoodsSort.json).
#pragma once

#include <memory>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

class RenderPipelineAsset : public Asset {
 public:
  Color skyTop{0.19f, 0.3f, 0.47f, 1};
  Color skyBottom{0.19f, 0.3f, 0.47f, 1};
  Vector3 lightRotation{61.59f, 33.69f, 0};  // Euler degrees; the light travels along its forward axis
  Color lightColor = Color::white();
  float lightIntensity = 0.9f;
  Color ambient{0.45f, 0.45f, 0.5f, 1};
  float shadowStrength = 0.3f;  // 0: no ground shadows

  Vector3 lightDirection() const;  // where the light travels (unit)

  static void Describe(Fields<RenderPipelineAsset>& f);
};

struct GraphicsSettings {
  // The current world's active settings; null: the renderer's built-in defaults.
  static std::shared_ptr<RenderPipelineAsset>& renderPipelineAsset();
};

void RegisterRenderPipelineLoader();

}  // namespace engine
