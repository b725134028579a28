// Callbacks for the stages of one panel opening; an empty member is skipped.
#pragma once

#include <functional>

namespace GameExtension {

struct PanelEventStage {
  std::function<void()> onStart;
  std::function<void()> onEnd;  // when the animation has finished
};

struct PanelEventHandler {
  PanelEventStage onShow;
  std::function<void()> onOverlay;  // another panel opened over this one
  std::function<void()> onResume;   // the panel above closed
  PanelEventStage onClose;
};

}  // namespace GameExtension
