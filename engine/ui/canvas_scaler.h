// Scales a root canvas so that a layout made for `referenceResolution` fits the screen: the scale
// follows the screen width (matchWidthOrHeight 0), the height (1), or a blend in between
// (geometric, so halving one side counts as much as doubling the other).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(Vector2 screenSize) const;

  static void Describe(Fields<CanvasScaler>& f);

 protected:
  void OnEnable() override;
};

}  // namespace engine
