// Scales a root canvas so that a layout made for `referenceResolution` fits the screen. By
// default the scale follows the screen width (matchWidthOrHeight 0), the height (1), or a blend in
// between (geometric, so halving one side counts as much as doubling the other). With Expand the
// whole reference layout stays on screen: scaled by the width on screens narrower than it, by the
// height on wider ones (a portrait layout keeps its width on a tall phone).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // MatchWidthOrHeight only

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(Vector2 screenSize) const;

  static void Describe(Fields<CanvasScaler>& f);

 protected:
  void OnEnable() override;
};

}  // namespace engine
