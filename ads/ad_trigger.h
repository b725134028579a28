// Scene components that ask for ads on their own. ADTrigger: once the scene's loading bar has gone
// (checked every frame), a banner and a native ad; the banner closes with the object. Banner: a
// banner two seconds after the start.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace AD {

class ADTrigger : public engine::Component {
 public:
  engine::Handle<engine::GameObject> loadingBar;

  static void Describe(engine::Fields<ADTrigger>& f) { f.Field("loadingBar", &ADTrigger::loadingBar); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowWhenLoadedIE();
};

}  // namespace AD

class Banner : public engine::Component {
 public:
  static constexpr float SHOW_DELAY = 2;
  static void Describe(engine::Fields<Banner>&) {}

 protected:
  void Start() override;

 private:
  engine::Routine ShowIE();
};
