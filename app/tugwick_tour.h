// A guided tour of the Tugwick screens in the desktop window: it plays to each screen and panel
// (through the game's own operations and presses on the buttons) and saves a screenshot of each
// into a folder, for the docs and for looking at the screens after a change.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Backend;
}

// Returns 0 when every screenshot was saved.
int RunTugwickTour(const std::string& outDir, const std::function<std::unique_ptr<engine::Backend>()>& makeBackend);
