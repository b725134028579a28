// Fuzz target: the stored value forms (a time span, a list of names) read back from the store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backend/headless/harness.h"
#include "engine/platform/prefs.h"
#include "framework/pref_data.h"
#include "framework/time_span.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Harness* h = [] {
    fuzz::QuietLog();
    return new engine::Harness();
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  GameExtension::TimeSpan::Parse(text);
  GameExtension::PrefJson<GameExtension::TimeSpan> span{"FUZZ_SPAN"};
  GameExtension::PrefJsonList<std::vector<std::string>, std::string> names{"FUZZ_NAMES"};
  auto& store = h->world().System<engine::PreferenceStore>();
  for (auto* key : {"FUZZ_SPAN", "FUZZ_NAMES"}) store.SetString(key, text);
  try {
    span.GetValue();
  } catch (const std::exception&) {  // an unreadable stored value is reported by a throw
  }
  try {
    names.IsContains("x");
  } catch (const std::exception&) {
  }
  return 0;
}
