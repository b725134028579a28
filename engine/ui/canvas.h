// The root of a tree of screen widgets, drawn over the 3D view. Canvases draw in increasing
// sortingOrder (equal orders in the order they were enabled); within a canvas, widgets draw in
// tree order (parents before children, siblings in order), so later widgets are on top and get
// the pointer first. A root canvas covers the screen, scaled by a CanvasScaler on its object.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/named_enum.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };
ENGINE_ENUM_NAMES(RenderMode, {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"});

class Canvas : public Component {
 public:
  Canvas() : Component(kCanvas) {}
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

  RectTransform* rectTransform() const;
  // The canvas on `go`, or null (by its role: no type test, for the layout pass).
  static Canvas* On(const GameObject& go);
  // True when no canvas is above this one in the tree.
  bool isRootCanvas() const;
  // Screen pixels per canvas unit (from the CanvasScaler of the root canvas; 1 without one).
  float scaleFactor() const;
  // The root canvas's size in canvas units: the screen divided by the scale factor.
  Vector2 canvasSize() const;
  // The screen in pixels.
  Vector2 screenSize() const;

  // Places a root canvas over the screen now (also done when it is enabled, when its scaler is,
  // and in every layout pass); nothing for a nested canvas.
  void PlaceOnScreen();

  // Runs the layout pass of every canvas now (positions read right after changes are current).
  static void ForceUpdateCanvases();

  static void Describe(Fields<Canvas>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UISystem;
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
