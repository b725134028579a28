/*
 * Registers the debug components by name; changing a string here would break data that uses it.
 */
#include "debug/register_debug_types.h"

#include "debug/debug_activator.h"
#include "debug/fps_manager.h"
#include "debug/level_merge.h"
#include "engine/scene/fields.h"

void RegisterDebugTypes() {
  engine::Register<DebugActivator>("DebugActivator");
  engine::Register<FPSManager>("FPSManager");
  engine::Register<LevelMerge>("LevelMerge");
}
