// The level-passed panel: the stars the level earned and the progress towards the next new goods.
// Its buttons (next level, home) are bound by the level screen.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI {

class VictoryPanel : public engine::Component {
 public:
  engine::Handle<engine::Text> victoryUnlockProgressText, starText;
  engine::Handle<engine::Image> victoryUnlockProgress;

  static void Describe(engine::Fields<VictoryPanel>& f) {
    f.Field("victoryUnlockProgressText", &VictoryPanel::victoryUnlockProgressText)
        .Field("victoryUnlockProgress", &VictoryPanel::victoryUnlockProgress)
        .Field("starText", &VictoryPanel::starText);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
}  // namespace UI
