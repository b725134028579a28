/*
 * Looks up a widget's rectangle and canvas from its place in the tree on demand, storing neither
 * pointer, and lists the graphic's data fields.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return AsRectTransform(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Describe(Fields<Graphic>& f) {
  f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
