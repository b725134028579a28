// The gold offer, in the main menu and the level scene: gold for a watched video.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace UI {

class GetGoldPanel : public engine::Component {
 public:
  static constexpr int goldAmount = 100;  // for one watched video

  engine::Handle<engine::Button> adBtn, closeBtn;
  engine::Handle<engine::Text> goldText;  // the player's gold, kept current while shown

  void WatchVideo();
  static void AddGold();

  static void Describe(engine::Fields<GetGoldPanel>& f) {
    f.Field("adBtn", &GetGoldPanel::adBtn)
        .Field("closeBtn", &GetGoldPanel::closeBtn)
        .Field("goldText", &GetGoldPanel::goldText);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetGoldText();
};

}  // namespace UI
