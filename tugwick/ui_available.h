// Whether the engine's screen widgets are part of the build yet; the screens of the game are
// left out until they are.
#pragma once

#if __has_include("engine/ui/button.h")
#define TUGWICK_HAS_UI 1
#else
#define TUGWICK_HAS_UI 0
#endif
