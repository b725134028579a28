// A scene component of which one instance per type may live, with a small life cycle: the
// instance that claims the slot is set up (GameSetup), saves its state when the application is
// sent to the background and when it is destroyed (SaveState), and is torn down (GameDestroy).
// A later instance destroys its whole scene object while waking. The slot belongs to the current
// world; a destroyed instance counts as absent, so the next instance to wake claims the slot.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/world_instance.h"
#include "framework/type_name.h"

namespace Utilities {

template <class T>
class Singleton : public engine::Component {
 public:
  // The live instance of T in the current world, or null.
  static T* Instance() { return engine::WorldInstance<T>::Get(); }
  static bool IsActive() { return Instance() != nullptr; }
  // The namespace-qualified name of T, set when this object wakes.
  const std::string& TypeName() const { return typeName_; }

  void Awake() override {
    typeName_ = QualifiedTypeName<T>();
    T* self = static_cast<T*>(this);
    if (!Instance()) {
      engine::WorldInstance<T>::Set(self);
      GameSetup();
    } else if (!engine::WorldInstance<T>::TakenLastBy(self)) {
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
    // The slot reads empty by now; whether this object took it last is still known.
    if (!engine::WorldInstance<T>::TakenLastBy(static_cast<T*>(this))) return;
    SaveState();
    GameDestroy();
  }

 private:
  std::string typeName_;
};

}  // namespace Utilities
