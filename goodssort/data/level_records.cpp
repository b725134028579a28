/*
 * Both calls reload the whole level-to-stars map from the preference store, so nothing is held in
 * memory between them. Record stores the map again only when a result improves on the old one.
 */
#include "goodssort/data/level_records.h"

#include <algorithm>
#include <map>

#include "framework/pref_data.h"

namespace Data {

namespace {
using Stars = std::map<int, int>;  // level -> best stars

Stars Load() {
  GameExtension::PrefJson<Stars> stored(LevelRecords::KEY);
  try {
    return stored.LoadValue();
  } catch (const nlohmann::json::exception&) {
    return {};  // logged by the stored value
  }
}
}  // namespace

void LevelRecords::Record(int level, int stars) {
  Stars best = Load();
  auto it = best.find(level);
  if (it != best.end() && it->second >= stars) return;
  best[level] = stars;
  GameExtension::PrefJson<Stars>(KEY).SetValue(best);
}

std::vector<LevelRecord> LevelRecords::Best(size_t count) {
  std::vector<LevelRecord> out;
  for (auto [level, stars] : Load()) out.push_back({level, stars});
  std::sort(out.begin(), out.end(), [](const LevelRecord& a, const LevelRecord& b) {
    // Levels 4 and 9 with 3 stars and level 2 with 1 star come out as 9, 4, 2.
    return a.stars != b.stars ? a.stars > b.stars : a.level > b.level;
  });
  if (out.size() > count) out.resize(count);
  return out;
}

}  // namespace Data
