// The start scene's loading screen: a progress bar that fills over 2 s, the rights-holder
// notice once the remote switches have arrived (in audit mode the label keeps the scene's own
// text), and the screen goes after 1.5 s.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"

class StartLoadingUI : public engine::Component {
 public:
  static constexpr float FILL_SECONDS = 2.0f;
  static constexpr float SHOW_SECONDS = 1.5f;

  engine::Handle<engine::Slider> progress;
  engine::Handle<engine::Text> authorText;  // shown once the switches are in

  static void Describe(engine::Fields<StartLoadingUI>& f) {
    f.Field("progress", &StartLoadingUI::progress).Field("authorText", &StartLoadingUI::authorText);
  }

 protected:
  void Start() override;

 private:
  engine::Routine HideIE();
};
