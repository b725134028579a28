/*
 * Copies the flag to the world's debug panel once, at start.
 */
#include "debug/debug_activator.h"

#include "engine/platform/debug_panel.h"
#include "engine/scene/world.h"

void DebugActivator::Start() {
  engine::World::Current().System<engine::DebugPanel>().SetTriggerEnabled(isDebugTrigger);
}
