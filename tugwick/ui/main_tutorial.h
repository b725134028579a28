// A looping hand over a screen that shows where to press: it glides to its mark and presses
// (shrinks), then back, for as long as it is shown.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Tugwick::Scripts::UI {

class MainTutorial : public engine::Component {
 public:
  static constexpr float MARK_X = 320, MARK_Y = 10, PRESSED_SCALE = 0.6f, SECONDS = 0.8f;

  engine::Handle<engine::RectTransform> a;  // carried for authoring

  static void Describe(engine::Fields<MainTutorial>& f) { f.Field("a", &MainTutorial::a); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence loop_;
};

}  // namespace Tugwick::Scripts::UI
