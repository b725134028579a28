#include "engine/ui/event_system.h"

#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject() { return World::Current().ui().IsAnyPointerOverWidget(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) { return World::Current().ui().IsPointerOverWidget(pointerId); }

GameObject* EventSystem::RaycastTop(Vector2 screen) {
  Graphic* g = World::Current().ui().Raycast(screen);
  return g ? g->gameObject() : nullptr;
}

GameObject* EventSystem::currentPressed(int pointerId) { return World::Current().ui().PressedObject(pointerId); }

}  // namespace engine
