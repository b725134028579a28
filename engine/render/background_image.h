// A picture behind the world, on the camera's object: it fills the screen (cropped to keep its
// proportions), tinted by `color`, under everything the camera draws.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

class BackgroundImage : public Component {
 public:
  std::shared_ptr<Texture> texture;
  Color color = Color::white();

  static void Describe(Fields<BackgroundImage>& f);
};

}  // namespace engine
