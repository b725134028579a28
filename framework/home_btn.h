// A button that takes the player home to the start panel (the scene "Start").
#pragma once

#include "engine/scene/component.h"

class HomeBtn : public engine::Component {
 public:
  static constexpr const char* HOME_SCENE = "Start";

 protected:
  void Start() override;
};
