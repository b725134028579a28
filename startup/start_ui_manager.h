// The start scene's screen manager: shows the loading screen when it wakes (and gives the scene's
// buttons their click), and asks for a banner and a native ad once the loading screen has gone.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "framework/mono_singleton.h"

namespace UI {

class StartUIMananger : public Utilities::MonoSingleton<StartUIMananger> {
 public:
  engine::Handle<engine::GameObject> loading;  // the start scene's loading screen
  bool isLoaded = false;                       // the loading screen has gone

  static void Describe(engine::Fields<StartUIMananger>& f) { f.Field("loading", &StartUIMananger::loading); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ShowAdsWhenLoadedIE();
};

}  // namespace UI
