/*
 * Turns a screen size into a canvas scale through base-2 logarithms, and has the canvas on the
 * same object placed again when the scaler is enabled.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // In logarithms, twice the width (1) and half the height (-1) cancel at a match of 0.5: exp2(0)
  // is a scale of 1, where averaging the plain ratios would give 1.25.
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void CanvasScaler::OnEnable() {
  if (Canvas* c = GetComponent<Canvas>()) c->PlaceOnScreen();
}

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
  f.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
