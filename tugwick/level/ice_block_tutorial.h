// Authoring records of an ice-block lesson: which hook breaks which frozen hook. Carried with a
// level; the game shows no lesson from them (the hint switch reads off, the list reads none).
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/level/hook_controller.h"

namespace Tugwick {

struct IceBlockTutorialItem {
  engine::Handle<HookController> pin;       // the hook to pull
  engine::Handle<HookController> iceBlock;  // the frozen hook it breaks
  static void Describe(engine::Fields<IceBlockTutorialItem>& f) {
    f.Field("pin", &IceBlockTutorialItem::pin).Field("iceBlock", &IceBlockTutorialItem::iceBlock);
  }
};

class IceBlockTutorial : public engine::Component {
 public:
  bool _showOnlyHint = false;
  std::vector<IceBlockTutorialItem> _tutorialList;

  bool ShowOnlyHint() const { return false; }
  const std::vector<IceBlockTutorialItem>* TutorialList() const { return nullptr; }

  static void Describe(engine::Fields<IceBlockTutorial>& f) {
    f.Field("_showOnlyHint", &IceBlockTutorial::_showOnlyHint).Field("_tutorialList", &IceBlockTutorial::_tutorialList);
  }
};

}  // namespace Tugwick
