// The preference store: integer, float and string slots by key.
#pragma once

#include <map>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  // Opens (or creates) the store at `path`; an empty path keeps it in memory.
  explicit PreferenceStore(const std::string& path);
  ~PreferenceStore();
  int GetInt(const std::string& key, int def = 0);
  void SetInt(const std::string& key, int v);
  float GetFloat(const std::string& key, float def = 0);
  void SetFloat(const std::string& key, float v);
  std::string GetString(const std::string& key, const std::string& def = "");
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);
  void DeleteAll();

 private:
  std::map<std::string, std::string> mem_;
};

}  // namespace engine
