/*
 * Maps each typed wrapper onto a slot of the preference store. The store is looked up per call, so
 * a wrapper follows the current world.
 */
#include "framework/pref_data.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace GameExtension {

namespace detail {
engine::PreferenceStore& CurrentPrefs() { return engine::World::Current().System<engine::PreferenceStore>(); }
void LogUnreadable(const std::string& key, const char* what) {
  engine::Log::Error("stored value of \"{}\" is not readable JSON: {}", key, what);
}
}  // namespace detail

SavingFallback CurrentSavingFallback() { return detail::CurrentPrefs().fallback(); }

int PrefInt::Read() { return Store().GetInt(key, fallback); }
void PrefInt::Write(const int& v) { Store().SetInt(key, v); }

float PrefFloat::Read() { return Store().GetFloat(key, fallback); }
void PrefFloat::Write(const float& v) { Store().SetFloat(key, v); }

std::string PrefString::Read() { return Store().GetString(key, fallback); }
void PrefString::Write(const std::string& v) { Store().SetString(key, v); }

// The fallback passes through the same integer form: absent with fallback true gives 1, so true,
// while a stored 2 reads false.
bool PrefBool::Read() { return Store().GetInt(key, fallback ? 1 : 0) == 1; }
void PrefBool::Write(const bool& v) { Store().SetInt(key, v ? 1 : 0); }

}  // namespace GameExtension
