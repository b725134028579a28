// One live instance per type and world: the first to wake claims the slot, a later duplicate
// destroys its whole object during its wake-up. The slot empties when its holder is destroyed.
//
// Stand-in for the framework's singleton base until that lands; the rule is the same.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace GoodsSort {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() { return Slot().get(); }

 protected:
  // Subclasses that wake call this first and stop when it returns false (a duplicate).
  bool ClaimSingleton() {
    engine::Handle<T>& slot = Slot();
    if (slot && slot.get() != this) {
      engine::Destroy(gameObject());
      return false;
    }
    slot = static_cast<T*>(this);
    return true;
  }
  void Awake() override { ClaimSingleton(); }
  void OnDestroy() override {
    // Destroyed objects read empty through their handles, so a destroyed holder frees the slot.
  }
  bool IsTheInstance() const { return Slot().get() == this; }

 private:
  struct SlotHolder { engine::Handle<T> h; };
  static engine::Handle<T>& Slot() { return engine::World::Current().Local<SlotHolder>().h; }
};

}  // namespace GoodsSort
