// The one runner of both games' automatic players: checks the options, builds the harness world
// (headless on a manual clock, or the desktop window at the real pace), plays the levels in a row,
// streams the report and tells by its exit code how the run went.
#pragma once

#include "app/autoplay/options.h"

namespace Autoplay {

// The exit codes of a run, as the process returns them with --autoplay.
enum ExitCode : int {
  ALL_WON = 0,     // every level was won (a Goods Sort level within its attempts)
  LEVEL_LOST = 1,  // a level was lost, or the window was closed before the last level
  BAD_INPUT = 2,   // bad options, content that does not load, a report that cannot be written
};

int Run(const Options& options);

}  // namespace Autoplay
