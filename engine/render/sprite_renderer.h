// A picture standing in the world, drawn as a quad of the sprite's size (pixels / pixelsPerUnit),
// tinted by `color`; faces the camera when faceCamera is set.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool faceCamera = false;
  bool flipX = false;
  int sortingOrder = 0;

  // Size in world units at scale 1 (zero without a sprite).
  Vector2 size() const;

  static void Describe(Fields<SpriteRenderer>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
