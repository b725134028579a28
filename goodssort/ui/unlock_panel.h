// The panel that shows the goods a passed level has just unlocked; its button leads on to the
// level-passed panel.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace UI {

class UnlockPanel : public engine::Component {
 public:
  // Shows the good of `goodTemplate` in `slot` (replacing what was there): its product on a stand
  // of its colour, drawn as screen widgets so the panel does not hide it. Returns the shown
  // good's transform, for its spin.
  static engine::Transform* PlaceGood(engine::Transform* slot, const engine::GameObject& goodTemplate);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI
