// A scene component of which one instance per type may live: the first to wake claims the type's
// slot, and a later one destroys its whole scene object while waking. The slot belongs to the
// current world and reads empty from the moment its instance is destroyed, so the next instance
// to wake claims it.
//
// A subclass with wake-up work of its own runs the base step first and stops when it turned out
// to be a duplicate:
//
//   void Awake() override {
//     MonoSingleton::Awake();
//     if (IsDestroyed()) return;  // a duplicate
//     ...
//   }
#pragma once

#include "engine/component.h"
#include "engine/world.h"

namespace Utilities {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The live instance of T in the current world, or null.
  static T* Instance() { return Slot().instance.get(); }

 protected:
  void Awake() override {
    if (Slot().instance) {
      engine::Destroy(gameObject());
      return;
    }
    Slot().instance = static_cast<T*>(this);
  }

 private:
  struct InstanceSlot {
    engine::Handle<T> instance;
  };
  static InstanceSlot& Slot() { return engine::World::Current().Local<InstanceSlot>(); }
};

}  // namespace Utilities
