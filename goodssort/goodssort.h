// The Goods Sort game's entry points for the app: its component types and its automatic player.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/backend.h"

namespace GoodsSort {

// Registers every component type of the game (idempotent).
void RegisterGoodsSortTypes();

struct AutoplayOptions {
  int from = 1;            // first level
  int levels = 1;          // how many levels
  std::string report;      // JSON report file ("" : none)
  std::string dataDir;     // writable data folder ("" : in memory)
  std::string contentDir;  // read-only data ("" : the shipped content)
  unsigned seed = 1;
  int maxAttempts = 3;
  double maxLevelSeconds = 900;  // game seconds before an attempt is given up
  bool quiet = true;             // only warnings and errors on the log
  // Plays in this backend's window at the real pace (null: headless, as fast as it goes).
  std::function<std::unique_ptr<engine::Backend>()> makeBackend;
};

// Plays levels through the pointer, writes one record per attempt; 0 when it ran.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace GoodsSort
