// Keeps its scene object (its root, with everything under it) alive across scene loads. Unlike
// other MonoSingletons it claims no slot and removes no duplicates.
#pragma once

#include "framework/mono_singleton.h"

class PersistentSceneObject : public Utilities::MonoSingleton<PersistentSceneObject> {
 protected:
  void Awake() override;
};
