// A button that goes back to the start panel (the scene "Start"). The Escape key (a phone's back
// key) does the same, except that while a panel is open it closes the top panel instead.
#pragma once

#include "engine/scene/component.h"

namespace UI::Start {

class HomeBtn : public engine::Component {
 public:
  static constexpr const char* START_SCENE = "Start";

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace UI::Start

void RegisterHomeBtn();
