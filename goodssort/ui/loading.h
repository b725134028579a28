// The loading screen that covers the menu until the tables are in.
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace GamePlay {

class Loading : public engine::Component {
 public:
  float progress = 0;  // fill
  std::string authorText;
  bool authorShown = false;  // set once the remote switches are in

  engine::Routine Load();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // Hidden: asks for a banner and a native ad.
  void OnDisable() override;

 private:
  engine::Routine NoticeIE();

  float elapsed_ = 0;
};

}  // namespace GamePlay
