// The ranking page of the main menu, kept on this device: the player's stars and the level
// reached, and the levels that earned the most stars.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"

namespace UI {

class RankPage : public engine::Component {
 public:
  engine::Handle<engine::Text> starText, levelText;
  // One row per place, best first; rows without a record show the empty hint.
  std::vector<engine::Handle<engine::Text>> rows;
  engine::Handle<engine::Text> emptyText;  // shown while no level has been passed

  void Fill();

  static void Describe(engine::Fields<RankPage>& f) {
    f.Field("starText", &RankPage::starText)
        .Field("levelText", &RankPage::levelText)
        .Field("rows", &RankPage::rows)
        .Field("emptyText", &RankPage::emptyText);
  }

 protected:
  void Start() override { Fill(); }
};

}  // namespace UI
