// Decides, for its scene, whether the debug panel's opening gesture (F1, a three-finger tap)
// works: when its scene starts it sets the panel's trigger to `isDebugTrigger`.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class DebugActivator : public engine::Component {
 public:
  bool isDebugTrigger = false;

  static void Describe(engine::Fields<DebugActivator>& f) {
    f.Field("isDebugTrigger", &DebugActivator::isDebugTrigger);
  }

 protected:
  void Start() override;
};
