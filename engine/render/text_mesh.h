// A text label (letters, Chinese, emoji) standing in the world: `size` is the height of a line in
// world units at scale 1; the label is centred on its object. With faceCamera it always turns to
// the main camera (a billboard); otherwise it lies in its object's xy plane facing -z. `color`
// tints the whole label, colour emoji included.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::white();
  float size = 0.5f;
  bool faceCamera = true;
  bool bold = false;
  int sortingOrder = 0;  // among labels and other blended things: lower draws first

  static void Describe(Fields<TextMesh>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
