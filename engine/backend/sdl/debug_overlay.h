// Draws, over everything else, the immediate-mode GUI's labels (engine/platform/immediate_gui.h)
// every frame, and the debug panel (engine/platform/debug_panel.h) while it is open, with Dear
// ImGui: the registered options as buttons (an action taking a number gets a number field), the
// inspectors, and every scene object with its components' fields, read-only.
//
// While the panel is open it is modal: the game behind is dimmed and gets no pointer, touch or key
// input (function keys still pass: F1 closes the panel, F11 and F12 keep working); Escape closes
// it too. Actions run at the start of the next frame, not while drawing.
//
//   sdlBackend->AddOverlay(std::make_unique<engine::DebugOverlay>());  // after the widgets
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/backend/sdl/overlay_renderer.h"

namespace engine {

class DebugPanel;
class GameObject;

class DebugOverlay final : public OverlayRenderer {
 public:
  DebugOverlay();
  ~DebugOverlay() override;
  void Draw(World& world, GlDraw& draw, int width, int height) override;
  bool HandleEvent(World& world, const SDL_Event& event) override;

 private:
  struct Imgui;
  void DrawLabels(World& world, GlDraw& draw, int height);
  static void FollowPointerInWindow();  // the pointer from the window's own events
  bool StartImgui(GlDraw& draw, const DebugPanel& panel);
  void BuildPanel(World& world, DebugPanel& panel);
  void BuildOptions(World& world, DebugPanel& panel);
  void BuildObjects(World& world);
  void BuildObject(GameObject& go);

  std::unique_ptr<Imgui> imgui_;  // made when the panel first opens (the GL context is current then)
  bool imguiFailed_ = false;
  bool labelsShown_ = false;            // F2; the labels are developer read-outs that would cover the game's buttons
  int64_t builtFrame_ = -1;             // the world frame the last ImGui frame was built for
  std::map<std::string, int> numbers_;  // the number fields, by "options.action"
};

}  // namespace engine
