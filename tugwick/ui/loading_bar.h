// The persistent loading screen shown while a level is built: the load progress, a bar that
// cycles on its own, and a notice line.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "tugwick/level/loading_screen.h"

namespace Tugwick::UI {

class LoadingBar : public engine::Component, public LoadingScreen {
 public:
  engine::Handle<engine::Text> authorText;
  engine::Handle<engine::Slider> loadingBar;
  engine::Handle<engine::Slider> autoLoadingBar;
  engine::Handle<engine::Text> errorText;  // a load that failed says so here

  static LoadingBar* Instance();
  float Progress() const;
  // Shows the progress bar once v > 0, the cycling bar before.
  void SetProgress(float v) override;
  void Show() override;
  void Hide() override;
  void ShowError(const std::string& text) override;

  static void Describe(engine::Fields<LoadingBar>& f) {
    f.Field("authorText", &LoadingBar::authorText)
        .Field("loadingBar", &LoadingBar::loadingBar)
        .Field("autoLoadingBar", &LoadingBar::autoLoadingBar)
        .Field("errorText", &LoadingBar::errorText);
  }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace Tugwick::UI

namespace Tugwick {
using UI::LoadingBar;
}
