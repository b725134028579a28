/*
 * Fills the level list from a JSON text resource and tells callers when it may be used. Start
 * claims the single instance and launches LoadConfigIE, which loads the text, has
 * ReadLevelGameConfig check it entry by entry, and moves the result into levelGameConfig. Readers
 * must wait for IsConfigLoaded before using the list; it turns true after a failed load too, with
 * the list left as it was.
 */
#include "tugwick/level/game_config_holder.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"

namespace Tugwick {

std::string LevelTemplatePath(const std::string& levelName) {
  std::string lower = levelName;
  // tolower is undefined for negative values other than EOF, so the lambda takes unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return "Tugwick/Levels/" + lower;
}

bool LevelGameConfig::IsShowTutorial(int level) const {
  // Levels count from 0 and the list from 1: with "1,12" level 0 and level 11 match, while level 1
  // looks for "2" and fails.
  std::string wanted = std::to_string(level + 1);
  size_t start = 0;
  while (true) {
    size_t comma = hintedLevels.find(',', start);
    std::string piece = hintedLevels.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (piece == wanted) return true;
    if (comma == std::string::npos) return false;
    // After a trailing comma start equals the length, where substr gives an empty piece and does
    // not throw.
    start = comma + 1;
  }
}

bool ReadLevelGameConfig(const std::string& text, const std::string& file, LevelGameConfig& out,
                         const std::function<bool(const std::string&)>& levelExists) {
  engine::Json j;
  try {
    j = engine::Json::parse(text);
  } catch (const engine::Json::exception& e) {  // bad syntax, or a number no double holds (1e400)
    engine::Log::Error("{}: malformed JSON: {}", file, e.what());
    return false;
  }
  if (!j.is_object()) {
    engine::Log::Error("{}: expected a JSON object", file);
    return false;
  }
  std::vector<TugwickLevelConfig> levels;
  if (auto it = j.find("levelConfigs"); it != j.end()) {
    if (!it->is_array()) {
      engine::Log::Error("{}: \"levelConfigs\" must be an array; no levels read", file);
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const engine::Json& e = (*it)[i];
        // A fresh context per entry keeps one entry's failure from rejecting the next.
        engine::LoadContext ctx(file);
        TugwickLevelConfig config;
        engine::FieldCodec<TugwickLevelConfig>::Load(e, config, ctx, "levelConfigs[" + std::to_string(i) + "]");
        int material = static_cast<int>(config.pinMaterialId);
        if (ctx.failed() || config.name.empty() || material < 0 || material > 2) {
          engine::Log::Error("{}: levelConfigs[{}] is not a valid level; skipped", file, i);
          continue;
        }
        // An empty levelExists skips this check.
        if (levelExists && !levelExists(config.name)) {
          engine::Log::Error("{}: levelConfigs[{}] names the level \"{}\", which does not exist; skipped", file, i,
                             config.name);
          continue;
        }
        levels.push_back(std::move(config));
      }
    }
  }
  std::string hinted;
  if (auto it = j.find("hintedLevels"); it != j.end()) {
    if (it->is_string())
      hinted = it->get<std::string>();
    else
      engine::Log::Error("{}: \"hintedLevels\" must be a string; no level is hinted", file);
  }
  out.levelConfigs = std::move(levels);
  out.hintedLevels = std::move(hinted);
  return true;
}

GameConfigHolder* GameConfigHolder::Instance() { return engine::WorldInstance<GameConfigHolder>::Get(); }

void GameConfigHolder::Start() {
  // A second holder stops here and never loads, so its own configLoaded_ stays false.
  if (!engine::WorldInstance<GameConfigHolder>::Claim(this)) return;
  engine::DontDestroyOnLoad(gameObject());
  StartCoroutine(LoadConfigIE());
}

engine::Routine GameConfigHolder::LoadConfigIE() {
  engine::ResourceStore& store = engine::World::Current().resources();
  auto op = store.LoadAsync(GAME_CONFIG_PATH, typeid(engine::TextAsset));
  co_await op;
  // A null result and an asset of another type both give null here.
  auto text = std::dynamic_pointer_cast<engine::TextAsset>(op->result);
  std::string file = std::string(GAME_CONFIG_PATH) + ".json";
  if (!text) {
    engine::Log::Error("{}: the level list could not be read; level mode has no levels", file);
  } else {
    LevelGameConfig loaded;
    auto exists = [&store](const std::string& name) {
      return store.Resolve(LevelTemplatePath(name), {".json"}).has_value();
    };
    if (ReadLevelGameConfig(text->text, file, loaded, exists)) {
      // Only the two lists are taken over; other levelGameConfig fields, such as coinGift, keep
      // their values.
      levelGameConfig.levelConfigs = std::move(loaded.levelConfigs);
      levelGameConfig.hintedLevels = std::move(loaded.hintedLevels);
    }
  }
  // Set after a failed read as well: LevelGameStrategy::LoadLevel waits for it and would otherwise
  // hang.
  configLoaded_ = true;
}

}  // namespace Tugwick
