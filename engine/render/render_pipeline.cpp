/*
 * Loads render pipeline settings from JSON and holds the active ones per world. The loader fills
 * an asset through its described fields; GraphicsSettings then hands out the current world's slot,
 * which stays null until something is assigned.
 */
#include "engine/render/render_pipeline.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
struct PipelineSlot {
  std::shared_ptr<RenderPipelineAsset> active;
};
}  // namespace

void RenderPipelineAsset::Describe(Fields<RenderPipelineAsset>& f) {
  f.Field("skyTop", &RenderPipelineAsset::skyTop)
      .Field("skyBottom", &RenderPipelineAsset::skyBottom)
      .Field("lightRotation", &RenderPipelineAsset::lightRotation)
      .Field("lightColor", &RenderPipelineAsset::lightColor)
      .Field("lightIntensity", &RenderPipelineAsset::lightIntensity)
      .Field("ambient", &RenderPipelineAsset::ambient)
      .Field("shadowStrength", &RenderPipelineAsset::shadowStrength);
}

// Turns the forward axis by the Euler angles; a zero rotation gives (0, 0, 1).
Vector3 RenderPipelineAsset::lightDirection() const { return Quaternion::Euler(lightRotation) * Vector3{0, 0, 1}; }

// Returns the slot itself by reference, so assigning to the result changes the current world's
// settings and leaves other worlds alone.
std::shared_ptr<RenderPipelineAsset>& GraphicsSettings::renderPipelineAsset() {
  return World::Current().Local<PipelineSlot>().active;
}

void RegisterRenderPipelineLoader() {
  ResourceStore::RegisterLoader(typeid(RenderPipelineAsset), [](ResourceStore& store, const std::string& path) {
    std::shared_ptr<RenderPipelineAsset> asset;
    std::string text;
    if (!store.ReadText(path, text, {".json", ""})) return asset;
    // With exceptions off, bad JSON comes back as a discarded value, which is tested below.
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    LoadContext ctx(path + ".json");
    auto loaded = std::make_shared<RenderPipelineAsset>();
    if (j.is_discarded())
      ctx.Error("not JSON");
    else
      FieldCodec<RenderPipelineAsset>::Load(j, *loaded, ctx, "pipeline");
    // The asset is handed over only if no error was recorded, so a partly filled one is never
    // returned.
    if (!ctx.failed()) asset = std::move(loaded);
    return asset;
  });
}

}  // namespace engine
