// A collision piece of a hook (or the ice of its ice block): a trigger whose contacts with other
// hooks' pieces send a moving hook back.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace Tugwick {
class HookController;
}

class HookPart : public engine::Component {
 public:
  engine::Handle<Tugwick::HookController> _hookController;
  bool _isIce = false;

  Tugwick::HookController* HookController() const;
  bool IsIce() const { return _isIce; }

  // The contact rules, called from the trigger callbacks (public so tools can ask the same).
  void OnContactBegin(HookPart* other);
  void OnContactStay(HookPart* other);

  static void Describe(engine::Fields<HookPart>& f);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};
