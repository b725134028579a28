// Whether the engine's screen widgets (engine/ui/*.h) are in the build yet. The panel manager
// is compiled only when they are, so the rest of the framework builds without them.
#pragma once

#if __has_include("engine/ui/button.h")
#define FRAMEWORK_HAS_SCREEN_WIDGETS 1
#else
#define FRAMEWORK_HAS_SCREEN_WIDGETS 0
#endif
