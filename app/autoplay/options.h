// What an automatic play run is asked to do, the same for both games.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Backend;
}

namespace Autoplay {

enum class Game { GoodsSort, Tugwick, TugwickChallenge };

// "goodssort", "tugwick" or "tugwick-challenge" (challenge mode's two levels); none for another name.
std::optional<Game> GameNamed(std::string_view name);
const char* NameOf(Game game);

struct Options {
  Game game = Game::GoodsSort;
  int from = 1;                  // the first level, counted from 1
  int levels = 1;                // how many levels, one after another
  std::string report;            // the JSON report file; none when empty
  std::string dataDir;           // the preference store's folder; in memory when empty (no progress is touched)
  std::string contentDir;        // the read-only content; the shipped content when empty
  uint32_t seed = 1;             // the engine's random generator
  int maxAttempts = 3;           // Goods Sort: attempts at a level before going on to the next
  double maxLevelSeconds = 900;  // game seconds before a level (a Goods Sort attempt) counts as lost
  bool stopAtClear = false;      // Tugwick, in the window: the first clear screen is left to the person at it
  // The window to watch the player in, at the real pace; none: headless on a manual clock, as
  // fast as frames go.
  std::function<std::unique_ptr<engine::Backend>()> makeBackend;
  // Told after every level with how many have been played (the soak samples memory there).
  std::function<void(int levelsPlayed)> onLevelPlayed;
};

}  // namespace Autoplay
