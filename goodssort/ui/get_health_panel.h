// The lives offer, in the main menu and the level scene: lives for gold or for a watched video.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace UI {

class GetHealthPanel : public engine::Component {
 public:
  static constexpr int goldNeed = 900;  // for five lives
  static constexpr int GOLD_LIVES = 5, VIDEO_LIVES = 1;

  engine::Handle<engine::Text> healthText, restoreTime;
  engine::Handle<engine::Button> watchAd, spendGold, closeButton;

  // The lives countdown, written once per second while the panel is shown.
  void SetHealthLevelTimeText(const std::string& time);
  // Adds `count` lives and hides the panel.
  void ClickAddHealth(int count);
  void WatchVideo();
  void SpendGold();
  // The shown lives offer of the scene; null when none is shown.
  static GetHealthPanel* Shown();
  // Entering a level needs a life: with none, `offer` is shown instead and true returned.
  static bool OfferWhenNoLives(engine::GameObject* offer);

  static void Describe(engine::Fields<GetHealthPanel>& f) {
    f.Field("healthText", &GetHealthPanel::healthText)
        .Field("restoreTime", &GetHealthPanel::restoreTime)
        .Field("watchAd", &GetHealthPanel::watchAd)
        .Field("spendGold", &GetHealthPanel::spendGold)
        .Field("closeButton", &GetHealthPanel::closeButton);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The lives countdown's label, at each of its seconds.
  void ShowHealthTime();
  static void AddLives(int count);
  void SetHealthText();
};

}  // namespace UI
