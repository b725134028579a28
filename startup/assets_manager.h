// Holds the rendering settings the Goods Sort scenes are drawn with (their sky, light and
// shadows), which the start panel turns on before it opens that game.
#pragma once

#include <memory>

#include "engine/render/render_pipeline.h"
#include "engine/scene/fields.h"
#include "framework/mono_singleton.h"

namespace UI::AssetsManagement {

class AssetsManager : public Utilities::MonoSingleton<AssetsManager> {
 public:
  std::shared_ptr<engine::RenderPipelineAsset> goodsSortPipeline;

  static void Describe(engine::Fields<AssetsManager>& f) {
    f.Field("goodsSortPipeline", &AssetsManager::goodsSortPipeline);
  }
};

}  // namespace UI::AssetsManagement
