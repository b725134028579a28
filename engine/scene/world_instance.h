// The one instance of a type in the current world: a slot of the world, so every world (every
// test) starts without one. T is a component, or an interface that a component implements (then
// the component is named as the owner); the slot reads empty from the moment its component is
// destroyed, so the next one can take it. A T that is no component is held as a plain pointer.
//
//   if (!engine::WorldInstance<Player>::Claim(this)) return;  // the first one wins
//   engine::WorldInstance<IScreen>::Set(this, this);          // the last one wins
//   co_await engine::WaitForInstance<RemoteConfig>();         // until RemoteConfig::Instance() is set
#pragma once

#include <type_traits>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine {

template <class T>
class WorldInstance {
 public:
  // The instance, or null (no world, none set, or its component destroyed).
  static T* Get() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    const Slot& slot = w->Local<Slot>();
    return !slot.followsOwner || slot.owner ? slot.instance : nullptr;
  }
  // Takes the slot when it reads empty; true when `candidate` holds it (now or from before).
  static bool Claim(T* candidate, Component* owner = nullptr) {
    if (T* held = Get()) return held == candidate;
    Set(candidate, owner);
    return true;
  }
  // Takes the slot whoever holds it.
  static void Set(T* candidate, Component* owner = nullptr) {
    Slot& slot = World::Current().Local<Slot>();
    if (!owner && candidate) owner = OwnComponent(candidate);
    slot.instance = candidate;
    slot.owner = owner;
    slot.followsOwner = owner != nullptr;
  }
  // Whether `candidate` took the slot last, even once destroyed (for its own OnDestroy).
  static bool TakenLastBy(const T* candidate) {
    World* w = World::CurrentOrNull();
    return w && candidate && w->Local<Slot>().instance == candidate;
  }
  // Empties the slot if `candidate` holds it.
  static void Release(const T* candidate) {
    if (TakenLastBy(candidate)) Set(nullptr, nullptr);
  }

 private:
  static Component* OwnComponent(T* candidate) {
    if constexpr (std::is_base_of_v<Component, T>)
      return candidate;
    else if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<Component*>(candidate);
    else
      return nullptr;
  }
  struct Slot {
    Handle<Component> owner;
    bool followsOwner = false;
    T* instance = nullptr;
  };
};

// A routine step that waits until T::Instance() reads non-null.
template <class T>
auto WaitForInstance() {
  return WaitUntil([] { return T::Instance() != nullptr; });
}

}  // namespace engine
