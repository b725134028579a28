#include "tugwick/ui/pin_move_out_panel.h"

#include "ads/sdk_listener.h"
#include "framework/ui_manager.h"
#include "tugwick/game_controller.h"

namespace Tugwick::UI {

void PinMoveOutPanel::Init(int maxChance, int pinMoveOutCount) {
  maxChance_ = maxChance;
  pinMoveOutCount_ = pinMoveOutCount;
  usedChance_ = 0;
}

void PinMoveOutPanel::Awake() {
  engine::Handle<PinMoveOutPanel> self(this);
  // A use is the reward of a watched video; a video closed early leaves the panel as it was.
  if (useBtn)
    useBtn->onClick.AddListener([self] {
      SDKExtension::SDKListener::ShowReward([self] {
        if (self) self->Use();
      });
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (auto* ui = GameExtension::UIManager::Instance(); ui && self) ui->ClosePanel(self.get(), 0.25f);
    });
}

void PinMoveOutPanel::Use() {
  if (!CanUse()) return;
  usedChance_ += 1;
  if (auto* ui = GameExtension::UIManager::Instance()) ui->ClosePanel(this, 0.25f);
  if (GameController* gc = GameController::Instance()) gc->ForceMoveOutPin(pinMoveOutCount_);
  if (!CanUse() && OnCanNotUse) OnCanNotUse();
}

}  // namespace Tugwick::UI
