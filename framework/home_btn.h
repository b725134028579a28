// A button that takes the player home to the start panel (the scene "Start"). The Escape key (a
// phone's back key) does the same, except that while a dialog is open (BackKey) or a panel of the
// panel manager it closes that first.
#pragma once

#include "engine/scene/component.h"

class HomeBtn : public engine::Component {
 public:
  static constexpr const char* HOME_SCENE = "Start";

 protected:
  void Start() override;
  void Update() override;
};
