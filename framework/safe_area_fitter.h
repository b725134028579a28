// Keeps a screen widget above what the host's own views cover along the bottom of the screen (a
// banner, HostBridge::safeAreaBottom): its anchors are squeezed from the whole parent into the
// part above that, each frame, so a tab bar anchored to the bottom rises over the banner and a page
// stretched over the screen ends on it. With nothing covering, the widget keeps its own anchors.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace GameExtension {

class SafeAreaFitter : public engine::Component {
 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vector2 anchorMin_, anchorMax_;  // as authored
  float applied_ = -1;
};

}  // namespace GameExtension
