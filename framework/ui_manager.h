// A stack of modal screen panels with one dimming mask behind the top panel. Panels open by
// growing from scale 0 to 1 and close by shrinking back to 0 over the given seconds; the end
// stages run when the animation has finished, every other stage inside the call. The manager
// neither activates panels nor resets their scale: a panel that was never opened sits at scale 0
// in the scene. A tap on the mask closes the top panel when its canBackByMask is set.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "framework/ui_panel.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace GameExtension {

class UIManager : public engine::Component {
 public:
  // The manager of the current scene: the last one created.
  static UIManager* Instance();

  // The mask, made on first use.
  engine::Image* PanelMask();
  // False for a null panel; otherwise overlays the current top, opens `panel` on top.
  virtual bool OpenPanel(UIPanel* panel, float duration, std::shared_ptr<PanelEventHandler> panelEvent = nullptr);
  // Closes the top panel and resumes the one below; false when no panel is open.
  virtual bool ClosePanel(float duration);
  // Closes `panel`: as ClosePanel(duration) when it is on top, else shrinks it where it stands
  // (it stays in the stack). False for a null panel.
  virtual bool ClosePanel(UIPanel* panel, float duration);
  // The back key on the top panel: presses the first of its back buttons that takes presses
  // (nothing while none does), or closes a panel without any; false when none is open.
  bool BackTop();
  // Places the mask directly behind `target` among its siblings (never as the first child).
  void AttachMaskTo(engine::Transform* target);
  // Finishes the mask placement one frame later; shows the mask only while a panel is open.
  engine::Routine AdjustPanelMask();

  // Open panels, the top last; destroyed panels read empty and are dropped when met on top.
  std::vector<engine::Handle<UIPanel>> panels;

 protected:
  void Awake() override;

 private:
  UIPanel* Top();  // the top open panel, dropping destroyed ones; null when none is open

  engine::Handle<engine::Image> panelMask_;
};

}  // namespace GameExtension
