// The pull-out help offer: a limited number of uses per level, each sending a few hooks out.
#pragma once

#include <functional>

#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"

namespace Tugwick::UI {

class PinMoveOutPanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Button> useBtn;
  engine::Handle<engine::Button> closeBtn;
  std::function<void()> OnCanNotUse;  // raised when the uses run out

  void Init(int maxChance, int pinMoveOutCount);
  bool CanUse() const { return usedChance_ < maxChance_; }
  // Spends one use: the game controller sends `pinMoveOutCount` hooks out.
  void Use();

  static void Describe(engine::Fields<PinMoveOutPanel>& f) {
    f.Field("useBtn", &PinMoveOutPanel::useBtn).Field("closeBtn", &PinMoveOutPanel::closeBtn);
  }

 protected:
  void Awake() override;

 private:
  int maxChance_ = 0;
  int pinMoveOutCount_ = 0;
  int usedChance_ = 0;
};

}  // namespace Tugwick::UI
