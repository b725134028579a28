// The Tugwick menu: chooses a mode (its strategy and configuration) and loads the level scene;
// opens the skin shop, the settings and the fastest record.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"

namespace Tugwick {

class MainScene : public engine::Component {
 public:
  engine::Handle<engine::Button> challengeModeBtn, levelModeBtn, rankingBtn, shopBtn, settingBtn;
  engine::Handle<GameExtension::UIPanel> shopPanel, settingPanel;
  engine::Handle<GameExtension::UIPanel> recordPanel;  // the fastest challenge time

  void StartLevelMode();
  void StartChallangeMode();
  // Shows the fastest challenge time (there is no online ranking).
  void OpenRanking();
  void ShowMainGridAD() {}
  void CloseMainGridAD() {}

  static void Describe(engine::Fields<MainScene>& f);

 protected:
  void Start() override;

 private:
  // Opens a menu panel; while it shows, the menu's grid advert is closed, and the banner comes
  // back when it has closed.
  void OpenMenuPanel(GameExtension::UIPanel* panel);
};

}  // namespace Tugwick
