/*
 * Keeps integers, floats and strings as text in one in-memory map, so a key holds a single value
 * whatever its type, and the last setter wins. Numbers become text when set and are parsed again
 * when read; a missing key gives the caller's default.
 */
#include "engine/prefs.h"

#include <string>

namespace engine {
// In-memory placeholder until the SQLite store lands.
PreferenceStore::PreferenceStore(const std::string&) {}
PreferenceStore::~PreferenceStore() = default;
// After SetFloat stores 2.75 as "2.750000", this reads 2, because std::stoi stops at the point.
int PreferenceStore::GetInt(const std::string& k, int d) { auto it = mem_.find(k); return it == mem_.end() ? d : std::stoi(it->second); }
void PreferenceStore::SetInt(const std::string& k, int v) { mem_[k] = std::to_string(v); }
float PreferenceStore::GetFloat(const std::string& k, float d) { auto it = mem_.find(k); return it == mem_.end() ? d : std::stof(it->second); }
void PreferenceStore::SetFloat(const std::string& k, float v) { mem_[k] = std::to_string(v); }
std::string PreferenceStore::GetString(const std::string& k, const std::string& d) { auto it = mem_.find(k); return it == mem_.end() ? d : it->second; }
void PreferenceStore::SetString(const std::string& k, const std::string& v) { mem_[k] = v; }
bool PreferenceStore::HasKey(const std::string& k) { return mem_.count(k) > 0; }
void PreferenceStore::DeleteKey(const std::string& k) { mem_.erase(k); }
void PreferenceStore::DeleteAll() { mem_.clear(); }
}  // namespace engine
