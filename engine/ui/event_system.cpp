/*
 * Answers pointer queries by asking the current world's UI system, and keeps per-world counts of
 * the event systems that exist and that are enabled. The lifecycle callbacks move these counts,
 * and InputAllowed reads them.
 */
#include "engine/ui/event_system.h"

#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject() {
  return World::Current().System<engine::UISystem>().IsAnyPointerOverWidget();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  return World::Current().System<engine::UISystem>().IsPointerOverWidget(pointerId);
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
  Graphic* g = World::Current().System<engine::UISystem>().Raycast(screen);
  return g ? g->gameObject() : nullptr;
}

namespace {
struct EventSystemCount {
  int existing = 0;
  int enabled = 0;
};
EventSystemCount& Count() { return World::Current().Local<EventSystemCount>(); }
}  // namespace

// Existence is counted apart from enabling, so a world whose event systems are all off differs
// from one without any.
void EventSystem::Awake() { ++Count().existing; }
void EventSystem::OnEnable() { ++Count().enabled; }
void EventSystem::OnDisable() { --Count().enabled; }
void EventSystem::OnDestroy() { --Count().existing; }

bool EventSystem::InputAllowed() {
  const EventSystemCount& c = Count();
  // Counts 0 and 0 allow input, 2 and 1 allow it, 2 and 0 refuse it.
  return c.existing == 0 || c.enabled > 0;
}

GameObject* EventSystem::currentPressed(int pointerId) {
  return World::Current().System<engine::UISystem>().PressedObject(pointerId);
}

}  // namespace engine
