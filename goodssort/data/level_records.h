// The best stars each passed level has earned on this device, for the local ranking page. Kept
// in the preference store under "levelStars" as a JSON list of [level, stars] pairs; a value that
// cannot be read is logged (naming the key) and counts as no records.
#pragma once

#include <cstddef>
#include <vector>

namespace Data {

struct LevelRecord {
  int level = 0;
  int stars = 0;
};

class LevelRecords {
 public:
  static constexpr const char* KEY = "levelStars";

  // Keeps `stars` for `level` when it beats that level's stored best.
  static void Record(int level, int stars);
  // At most `count` records, most stars first; equal stars: the higher level first.
  static std::vector<LevelRecord> Best(size_t count);
};

}  // namespace Data
