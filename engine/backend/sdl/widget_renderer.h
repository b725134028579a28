// Draws the screen widgets of a world over the 3D view, in the UI system's drawing order: images
// (colour, picture, horizontal/vertical/radial fills, kept aspect), text labels, and so buttons,
// sliders, toggles and dimming masks, which are made of them; canvas-group alpha and the look of
// pressed or disabled buttons (their tint) are multiplied in, a held button is drawn shrunk, and
// upright images show their raised look (rounded corners, outline, band, soft shadow).
//
//   sdlBackend->AddOverlay(std::make_unique<engine::WidgetRenderer>());
#pragma once

#include "engine/backend/sdl/overlay_renderer.h"

namespace engine {

class Image;
class Text;
struct WidgetItem;

class WidgetRenderer : public OverlayRenderer {
 public:
  void Draw(World& world, GlDraw& draw, int width, int height) override;

 private:
  void DrawImage(GlDraw& draw, const Image& image, const WidgetItem& item);
  void DrawText(GlDraw& draw, const Text& text, const WidgetItem& item);
};

}  // namespace engine
