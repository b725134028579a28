/*
 * Turns pointer events and the interactable switches into one of four looks, written as the tint
 * of a graphic. The pointer callbacks set one of two flags, pointerDown_ or pointerInside_, and
 * then call ApplyStateLook, which derives the state afresh and stores none. After a change to
 * interactable or to a group above, the tint follows at the next ApplyStateLook.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void ColorBlock::Describe(Fields<ColorBlock>& f) {
  f.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor);
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // The climb starts at the widget's own object, so a group beside it counts too.
  for (Transform* t = transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->gameObject()->components()) {
      // The role check must stay ahead of the static_cast below, which tests no type itself.
      if (!(c->widgetRoles() & Component::kGroupsWidgets) || c->IsDestroyed() || !c->IsEnabled()) continue;
      auto* g = static_cast<CanvasGroup*>(c.get());
      if (!g->interactable) return false;
      // The climb ends only after all components of this object are checked, so a second group on
      // it can still refuse input.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press dragged off the widget shows Normal and is Pressed again on return, as pointerDown_
  // stays set until the release.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyStateLook() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  switch (currentState()) {
    case SelectionState::Normal:
      g->tint = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      g->tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      g->tint = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      g->tint = colors.disabledColor;
      break;
  }
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Cleared so that a widget disabled in mid-press does not come back as Pressed or Highlighted.
  pointerDown_ = pointerInside_ = false;
  ApplyStateLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  ApplyStateLook();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyStateLook();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyStateLook();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyStateLook();
}

void Selectable::Describe(Fields<Selectable>& f) {
  f.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors);
}

}  // namespace engine
