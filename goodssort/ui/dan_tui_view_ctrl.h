// The counter under a one-way shelf: how many goods it still deals, as a number and a fill.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI {

class DanTuiViewCtrl : public engine::Component {
 public:
  engine::Handle<engine::Text> numText;
  engine::Handle<engine::Image> progressImage;  // a filled image
  int amount = 0;
  void AddAmount(int num);
  void SetProgress();
  static void Describe(engine::Fields<DanTuiViewCtrl>& f) {
    f.Field("numText", &DanTuiViewCtrl::numText).Field("progressImage", &DanTuiViewCtrl::progressImage);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowAmount();
};

}  // namespace UI
