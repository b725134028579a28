// Drawing over the 3D view (the screen widgets). The desktop backend calls every registered
// overlay after the world is drawn, in the order they were added, with blending set for
// premultiplied alpha, no depth test, and `draw.quads` begun for the drawable's size in pixels.
// Overlays also see every window event first, in the same order, and may take it from the world.
#pragma once

union SDL_Event;

namespace engine {

class World;
struct GlDraw;

class OverlayRenderer {
 public:
  virtual ~OverlayRenderer() = default;
  virtual void Draw(World& world, GlDraw& draw, int width, int height) = 0;
  // True takes the event: neither later overlays nor the world see it (a panel holding the
  // pointer). Leave quit, window and function-key events to the backend.
  virtual bool HandleEvent(World& /*world*/, const SDL_Event& /*event*/) { return false; }
};

}  // namespace engine
