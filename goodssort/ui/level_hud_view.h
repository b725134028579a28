// Shows the level screen's read-outs (level, time, progress, stars, combo, hint) on its labels,
// and the prop bar's counts or "免费" badges.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace UI {

class LevelHudView : public engine::Component {
 public:
  engine::Handle<engine::Text> levelLabel, timeLabel, progressLabel, starLabel, comboLabel, hintLabel;
  // Count badges of the prop bar, in the order hint, freeze, magic wand, refresh.
  std::vector<engine::Handle<engine::Text>> propCounts;
  engine::Handle<engine::Slider> progressBar, comboBar;

  static void Describe(engine::Fields<LevelHudView>& f) {
    f.Field("levelLabel", &LevelHudView::levelLabel)
        .Field("timeLabel", &LevelHudView::timeLabel)
        .Field("progressLabel", &LevelHudView::progressLabel)
        .Field("starLabel", &LevelHudView::starLabel)
        .Field("comboLabel", &LevelHudView::comboLabel)
        .Field("hintLabel", &LevelHudView::hintLabel)
        .Field("propCounts", &LevelHudView::propCounts)
        .Field("progressBar", &LevelHudView::progressBar)
        .Field("comboBar", &LevelHudView::comboBar);
  }

 protected:
  void LateUpdate() override;
};

}  // namespace UI
