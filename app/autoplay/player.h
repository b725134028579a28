// A game's automatic player as the runner (app/autoplay/runner.h) drives it, in the runner's
// harness world. It sees the game only through the game's read-only level view and presses through
// the real input path.
#pragma once

#include <functional>

#include "app/autoplay/report_writer.h"

namespace Autoplay {

enum class LevelEnd {
  Won,
  Lost,
  BadContent,  // the level did not open or is not the level asked for (logged)
  Stopped,     // the window was closed
};

using RecordSink = std::function<void(const Record&)>;

class Player {
 public:
  virtual ~Player() = default;
  // Opens the game on level `from`, to play `levels` levels in a row; false, logged, when its
  // content cannot be loaded or it has fewer levels.
  virtual bool Open(int from, int levels) = 0;
  // Plays `level` (the one opened, then each next one in turn) to its end, handing every record
  // to `write` as soon as it is made.
  virtual LevelEnd PlayLevel(int level, const RecordSink& write) = 0;
};

}  // namespace Autoplay
