// The Tugwick menu: chooses a mode (its strategy and configuration) and loads the level scene.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"

namespace Tugwick {

class MainScene : public engine::Component {
 public:
  engine::Handle<engine::Button> challengeModeBtn, levelModeBtn, rankingBtn, shopBtn, settingBtn;

  void StartLevelMode();
  void StartChallangeMode();
  void OpenRanking() {}
  void ShowMainGridAD() {}
  void CloseMainGridAD() {}

  static void Describe(engine::Fields<MainScene>& f);

 protected:
  void Start() override;
};

}  // namespace Tugwick
