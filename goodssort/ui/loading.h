// The loading screen that covers the menu until the tables are in: a bar that fills over 3 s and
// the rights-holder notice. Once the tables are in, the bar runs to its end and the screen hides.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace GamePlay {

class Loading : public engine::Component {
 public:
  static constexpr float FILL_TIME = 3;
  static constexpr float FINISH_TIME = 0.25f;  // the rest of the bar once the tables are in

  engine::Handle<engine::Image> progress;  // a filled image
  engine::Handle<engine::Text> authorText;

  engine::Routine Load();

  static void Describe(engine::Fields<Loading>& f) {
    f.Field("progress", &Loading::progress).Field("authorText", &Loading::authorText);
  }

 protected:
  void Awake() override;
  void Start() override;
  // Hidden: asks for a banner and a native ad.
  void OnDisable() override;

 private:
  engine::Tween fill_;
};

}  // namespace GamePlay
