// The one live instance of a Tugwick controller in the current world ("the first one created
// becomes Instance"). Slots live in the world, so every test world starts without instances, and
// a destroyed instance reads as none, which lets the next one created take over.
#pragma once

#include "engine/scene/world.h"

namespace Tugwick {

template <class T>
struct InstanceSlot {
  engine::Handle<T> handle;
};

template <class T>
T* InstanceOf() {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? w->Local<InstanceSlot<T>>().handle.get() : nullptr;
}

// Makes `candidate` the instance if there is no live one; true when it did.
template <class T>
bool ClaimInstance(T* candidate) {
  auto& slot = engine::World::Current().Local<InstanceSlot<T>>();
  if (slot.handle) return slot.handle.get() == candidate;
  slot.handle = candidate;
  return true;
}

// Makes `candidate` the instance whether or not another one lives (the last one created wins).
template <class T>
void SetInstance(T* candidate) {
  engine::World::Current().Local<InstanceSlot<T>>().handle = candidate;
}

}  // namespace Tugwick
