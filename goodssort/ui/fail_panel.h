// The panel shown when no move is left: how far the level got, the player's gold and lives, a
// continue for gold or for a watched video (the goods cleared so far are kept), a restart that
// costs a life, and the way home (which abandons the attempt, like the pause panel's).
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace UI {

class FailPanel : public engine::Component {
 public:
  engine::Handle<engine::Button> closeBtn, adBtn, goldBtn, homeBtn;
  engine::Handle<engine::Image> progressImage;
  engine::Handle<engine::Text> progressTitleText, progressText, goldText, healthText, healthTimeText;
  int goldAmount = 700;  // the price of a continue

  void SetHealthText(const std::string& timeStr);
  void ContinueWithGold();
  void ContinueWithVideo();
  // The level reloads with the goods cleared so far kept; no life is spent.
  static void ContinueLevel();

  static void Describe(engine::Fields<FailPanel>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace UI
