// A scene component of which one instance per type may live: the first to wake claims the type's
// slot, and a later one destroys its whole scene object while waking. The slot belongs to the
// current world and reads empty from the moment its instance is destroyed, so the next instance
// to wake claims it.
//
// A subclass with wake-up work of its own runs the base step first and stops when it turned out
// to be a duplicate:
//
//   void Awake() override {
//     if (!ClaimSingleton()) return;  // a duplicate, being destroyed
//     ...
//   }
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world_instance.h"

namespace Utilities {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The live instance of T in the current world, or null.
  static T* Instance() { return engine::WorldInstance<T>::Get(); }

 protected:
  // The wake-up step.
  void Awake() override { ClaimSingleton(); }

  // Claims the slot, or destroys this object when another live instance holds it; true when
  // this is the instance.
  bool ClaimSingleton() {
    if (engine::WorldInstance<T>::Claim(static_cast<T*>(this))) return true;
    engine::Destroy(gameObject());
    return false;
  }
};

}  // namespace Utilities
