// A scene component of which one instance per type may live, with a small life cycle: the
// instance that claims the slot is set up (GameSetup), saves its state when the application is
// sent to the background and when it is destroyed (SaveState), and is torn down (GameDestroy).
// A later instance destroys its whole scene object while waking. The slot belongs to the current
// world; a destroyed instance counts as absent, so the next instance to wake claims the slot.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "framework/type_name.h"

namespace Utilities {

template <class T>
class Singleton : public engine::Component {
 public:
  // The live instance of T in the current world, or null.
  static T* Instance() { return Slot().instance.get(); }
  static bool IsActive() { return Instance() != nullptr; }
  // The namespace-qualified name of T, set when this object wakes.
  const std::string& TypeName() const { return typeName_; }

  void Awake() override {
    typeName_ = QualifiedTypeName<T>();
    InstanceSlot& slot = Slot();
    if (!slot.instance) {
      slot.instance = static_cast<T*>(this);
      slot.holder = this;
      GameSetup();
    } else if (slot.holder != this) {
      engine::Destroy(gameObject());
    }
  }
  virtual void SaveState() {}

 protected:
  virtual void GameSetup() {}
  virtual void GameDestroy() {}

  void OnApplicationPause(bool pauseStatus) override {
    if (pauseStatus) SaveState();
  }
  void OnDestroy() override {
    // The handle reads empty by now; the holder says whether this object claimed the slot last.
    if (Slot().holder != this) return;
    SaveState();
    GameDestroy();
  }

 private:
  struct InstanceSlot {
    engine::Handle<T> instance;
    const Singleton* holder = nullptr;  // the object that claimed the slot last, for OnDestroy
  };
  static InstanceSlot& Slot() { return engine::World::Current().Local<InstanceSlot>(); }

  std::string typeName_;
};

}  // namespace Utilities
