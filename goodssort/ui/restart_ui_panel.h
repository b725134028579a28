// The time-out panel: the level countdown has run out (a life is already spent). One more minute
// for free or for a watched video, or home to the main menu.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace UI {

class RestartUIPanel : public engine::Component {
 public:
  static constexpr int EXTRA_MINUTES = 1;

  engine::Handle<engine::Text> goldText, healthText, healthTimeText;
  engine::Handle<engine::Button> restartGoldButton, restartAdButton, closeButton;

  void SetTimeTextText(const std::string& timeStr);
  void ContinueWithVideo();
  // The countdown gets one more minute and runs again; the panel hides, the head-up display shows.
  static void ContinueLevel();

  static void Describe(engine::Fields<RestartUIPanel>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace UI
