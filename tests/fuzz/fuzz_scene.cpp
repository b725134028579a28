// Fuzz target: the scene and template reader, with every component type of both games known.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backend/headless/harness.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "goodssort/goodssort.h"
#include "quiet_log.h"
#include "tugwick/register_tugwick_types.h"

// Reads each input as a template and then as a scene in one world that lasts the whole process,
// destroying the objects made and running a frame before the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Harness* h = [] {
    fuzz::QuietLog();
    auto* harness = new engine::Harness();
    engine::RegisterEngineTypes();
    GoodsSort::RegisterGoodsSortTypes();
    RegisterTugwickTypes();
    return harness;
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::World& world = h->world();
  if (engine::GameObject* root = engine::SceneReader::ReadTemplate(world, text, "fuzz.json")) world.Destroy(root);
  engine::SceneReader::ReadScene(world, text, "fuzz.json", world.activeScene());
  // Iterates over a copy of the root list, because destroying roots can change the original during
  // the loop.
  for (engine::GameObject* r : std::vector(world.activeScene().rootObjects())) world.Destroy(r);
  h->Frame();
  return 0;
}
