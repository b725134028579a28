// The counter over a one-way shelf: how many goods it still deals, as a number and a fill.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"

namespace UI {

class DanTuiViewCtrl : public engine::Component {
 public:
  std::string numText;
  float progressImage = 1;             // fill
  engine::Handle<engine::Text> label;  // the counter over the shelf
  int amount = 0;
  void AddAmount(int num);
  void SetProgress();
  static void Describe(engine::Fields<DanTuiViewCtrl>&) {}

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace UI
