// The loading screen that covers the menu until the tables are in.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/core/routine.h"

namespace GamePlay {

class Loading : public engine::Component {
 public:
  float progress = 0;  // fill
  std::string authorText;
  bool authorShown = false;
  // The rights-holder notice: a setting of the scene, not of the code.
  std::string rightsNotice = "© 2026 Pocket Duo";

  engine::Routine Load();
  static void Describe(engine::Fields<Loading>& f) { f.Field("rightsNotice", &Loading::rightsNotice); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace GamePlay
