/*
 * Ties a canvas to the screen: the scale comes from the topmost canvas's scaler, and the canvas
 * size from the screen size and that scale. Both are worked out afresh on every call, so nothing
 * here goes stale. Enabling registers the canvas with the UI system, then places it if it is a
 * root; disabling removes it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/log.h"
#include "engine/scene/backend.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return AsRectTransform(transform()); }

Canvas* Canvas::On(const GameObject& go) {
  // The role bit stands in for a type check before the static_cast.
  for (auto& c : go.components())
    if ((c->widgetRoles() & kCanvas) && !c->IsDestroyed()) return static_cast<Canvas*>(c.get());
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so its own canvas doesn't count; a disabled one above still does.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (On(*t->gameObject())) return false;
  return true;
}

Vector2 Canvas::screenSize() const {
  const Backend& b = World::Current().backend();
  return {static_cast<float>(b.ScreenWidth()), static_cast<float>(b.ScreenHeight())};
}

float Canvas::scaleFactor() const {
  const Canvas* root = this;
  // No early exit: the last canvas found is the topmost.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  auto* scaler = root->GetComponent<CanvasScaler>();
  return scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(screenSize()) : 1.0f;
}

// A 1920×1080 screen at factor 2 gives 960×540.
Vector2 Canvas::canvasSize() const { return screenSize() / scaleFactor(); }

void Canvas::ForceUpdateCanvases() { World::Current().System<engine::UISystem>().Refresh(); }

void Canvas::PlaceOnScreen() {
  // Nested canvases are left where their own rect puts them.
  if (RectTransform* rt = rectTransform(); rt && isRootCanvas()) rt->PlaceAsRootCanvas(screenSize(), scaleFactor());
}

void Canvas::OnEnable() {
  if (!rectTransform())
    Log::Error("canvas on \"{}\" is not drawn: its object needs a rect transform (a \"rect\" key)",
               PathOf(gameObject()));
  World::Current().System<engine::UISystem>().AddCanvas(this);
  PlaceOnScreen();
}
void Canvas::OnDisable() { World::Current().System<engine::UISystem>().RemoveCanvas(this); }

void Canvas::Describe(Fields<Canvas>& f) {
  f.Field("sortingOrder", &Canvas::sortingOrder).Field("renderMode", &Canvas::renderMode);
}

}  // namespace engine
