// A button that takes the player home to the start panel (the scene "Start"). The Escape key (a
// phone's back key) does the same, except that while a panel is open it closes the top panel.
#pragma once

#include "engine/scene/component.h"

class HomeBtn : public engine::Component {
 public:
  static constexpr const char* HOME_SCENE = "Start";

 protected:
  void Start() override;
  void Update() override;
};
