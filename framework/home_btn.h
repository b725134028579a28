// A button that takes the player home to the start panel (the scene "Start"). It is also its
// screen's step back (BackKey): the Escape key (a phone's back key) does the same once no dialog or
// panel is open to close.
#pragma once

#include "engine/scene/component.h"

class HomeBtn : public engine::Component {
 public:
  static constexpr const char* HOME_SCENE = "Start";

 protected:
  void Start() override;
};
