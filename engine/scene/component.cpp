/*
 * Forwards a component's shortcuts to the GameObject that carries it, and its switching and
 * routines to the current World and its scheduler. The shortcuts read through `gameObject_`, so it
 * must be set before they are used.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && !IsDestroyed() && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  // Setting the same value again does nothing, so the world hears of real changes only.
  if (enabled_ == on || IsDestroyed()) return;
  // Set before the world is told, so isActiveAndEnabled already gives the new answer during that
  // call.
  enabled_ = on;
  World& w = World::Current();
  if (on)
    w.EnableComponent(this);
  else
    w.DisableComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return World::Current().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) { World::Current().scheduler().Stop(routine); }

void Component::StopAllCoroutines() { World::Current().scheduler().StopAllOf(this); }

}  // namespace engine
