// Drawing over the 3D view (the screen widgets). The desktop backend calls every registered
// overlay after the world is drawn, in the order they were added, with blending set for
// premultiplied alpha, no depth test, and `draw.quads` begun for the drawable's size in pixels.
#pragma once

namespace engine {

class World;
struct GlDraw;

class OverlayRenderer {
 public:
  virtual ~OverlayRenderer() = default;
  virtual void Draw(World& world, GlDraw& draw, int width, int height) = 0;
};

}  // namespace engine
