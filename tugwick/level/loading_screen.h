// The loading screen as the level's loading drives it: the screen (ui/LoadingBar) stands in while
// it lives; with none the level loads unseen.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Tugwick {

class LoadingScreen {
 public:
  // The loading screen of the current world, or null.
  static LoadingScreen* Instance();

  // Shows the progress bar once v > 0, the cycling bar before.
  virtual void SetProgress(float v) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ShowError(const std::string& text) = 0;

 protected:
  // The screen, a component, stands in from its waking.
  void StandIn(engine::Component* self);
  ~LoadingScreen() = default;
};

}  // namespace Tugwick
