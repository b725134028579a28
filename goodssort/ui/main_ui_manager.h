// The Goods Sort main menu ("Main"): gold, stars, lives with their countdown and the current
// level, the button into the level (a lives offer when no life is left), the home and ranking
// tabs, the settings dialog, the gold and lives offers, and the way home to the start panel (its
// home button, which Escape presses too once no dialog is open).
#pragma once

#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/mono_singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace UI {

class GetHealthPanel;
class SettingsUIController;

class MainUIManager : public Utilities::MonoSingleton<MainUIManager> {
 public:
  engine::Handle<engine::Text> goldText, starText, healthText, levelText, mainTimeText;
  engine::Handle<engine::Button> levelButton, settingButton, bottomMainButton, bottomRankButton, addMoney, addHealth,
      vibrationToggle, moreGame;
  engine::Handle<engine::GameObject> mainPanel, rankPanel, bottomPanel, settingsPanel, getGoldPanel, moreGamePanel,
      loadingPanel;
  engine::Handle<SettingsUIController> settingsUIController;
  engine::Handle<GetHealthPanel> healthPanel;

  void SetGoldUI();
  void SetHealthUI();
  void GoLevel();
  // Draws `panel` just below the tab bar, above the other page.
  void SetSecond(engine::GameObject* panel);
  void SetVibrationClick();
  void SetMainTimeText(const std::string& timeText);
  void ShowPanel(engine::GameObject* panel, bool active);

  static void Describe(engine::Fields<MainUIManager>& f);

 protected:
  void Awake() override { ClaimSingleton(); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The lives countdown's label, at each of its seconds.
  void ShowHealthTime();
  void ShowVibration();
};

}  // namespace UI
