// The frame-rate label: "FPS:N" at size 50 in the top-left corner, drawn every time the
// immediate-mode GUI is drawn, N = 1 / the smoothed real frame time. The first one lives for the
// whole run (so the label stays on every screen); one in a scene opened later removes itself.
#pragma once

#include <string>

#include "framework/mono_singleton.h"

class FPSManager : public Utilities::MonoSingleton<FPSManager> {
 public:
  // The label's text for a smoothed frame time (0 before the first measured frame).
  static std::string LabelText(float smoothedFrameSeconds);

 protected:
  void Awake() override;
};
