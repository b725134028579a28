// Fuzz target: Tugwick's "GameConfig" (the level list) and a level config record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/fields.h"
#include "quiet_log.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/tugwick_level.h"

// Feeds the same bytes to two readers. They are read as a level list, which is then asked about
// the tutorial for levels 0 to 2, and, when they parse as JSON, loaded as a level config record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initializer runs once, at the first input.
  static bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  Tugwick::LevelGameConfig config;
  if (Tugwick::ReadLevelGameConfig(text, "GameConfig.json", config, nullptr))
    for (int level = 0; level < 3; ++level) config.IsShowTutorial(level);
  engine::Json j = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_discarded()) {
    engine::LoadContext ctx("level.json");
    TugwickLevelConfig level;
    engine::FieldCodec<TugwickLevelConfig>::Load(j, level, ctx, "level");
  }
  return 0;
}
