// Static use of the current world's preference store (see prefs.h). Every Set is stored at once;
// Save exists for code that asks for an explicit flush and has nothing left to do.
#pragma once

#include <string>

#include "engine/platform/prefs.h"
#include "engine/scene/world.h"

namespace engine {

struct PlayerPrefs {
  static int GetInt(const std::string& key, int def = 0) { return Store().GetInt(key, def); }
  static void SetInt(const std::string& key, int v) { Store().SetInt(key, v); }
  static float GetFloat(const std::string& key, float def = 0) { return Store().GetFloat(key, def); }
  static void SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
  static std::string GetString(const std::string& key, const std::string& def = "") {
    return Store().GetString(key, def);
  }
  static void SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() {}

 private:
  static PreferenceStore& Store() { return World::Current().System<engine::PreferenceStore>(); }
};

}  // namespace engine
