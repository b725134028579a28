// Gives a whole widget subtree one alpha (multiplied down nested groups), one interactable switch
// (buttons, sliders and toggles below take no input while any group above them is off) and one
// switch for receiving the pointer at all (blocksRaycasts off: the pointer passes through to
// whatever is below, widgets or the 3D world).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/unit_float.h"

namespace engine {

template <class T>
class Fields;

class CanvasGroup : public Component {
 public:
  CanvasGroup() : Component(kGroupsWidgets) {}
  UnitFloat alpha{1};
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(Fields<CanvasGroup>& f);
};

}  // namespace engine
