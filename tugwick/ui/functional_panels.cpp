/*
 * Carries out what each panel offers: Rewarded counts the use first, then gives the help through
 * the in-level manager or GameController and closes the panel. Panels that work on the countdown
 * need a ChallengeUIManager; the others close through the general interface.
 */
#include "tugwick/ui/functional_panels.h"

#include "tugwick/level/game_controller.h"
#include "tugwick/ui/challenge_ui_manager.h"

namespace Tugwick::UI {

namespace {
IGamingUIManager* Screens() { return IGamingUIManager::Instance(); }
}  // namespace

void FreezePanel::Rewarded() {
  SetUsedCount(UsedCount() + 1);
  if (ChallengeUIManager* ui = ChallengeUIManager::Instance()) {
    // Frozen before the clock starts, so the new countdown waits at its first check and has a full
    // second to run after the thaw.
    ui->FreezeCountDown(functionParameter);
    ui->StartCountDown();
    ui->ClosePanel(this, 0.25f);
  }
}

void FreezePanel::Cancel() {
  if (ChallengeUIManager* ui = ChallengeUIManager::Instance()) {
    ui->StartCountDown();
    ui->ClosePanel(this, 0.25f);
  }
}

void PinMoveOutPanel::Rewarded() {
  SetUsedCount(UsedCount() + 1);
  if (IGamingUIManager* ui = Screens()) ui->ClosePinMoveOutPanel();
  if (GameController* gc = GameController::Instance()) gc->ForceMoveOutPin(functionParameter);
}

void PinMoveOutPanel::Cancel() {
  if (IGamingUIManager* ui = Screens()) ui->ClosePinMoveOutPanel();
}

void TimeUseUpPanel::Rewarded() {
  SetUsedCount(UsedCount() + 1);
  if (ChallengeUIManager* ui = ChallengeUIManager::Instance()) {
    // The seconds go in before the start, which is refused at 0; the start inside CloseFailPanel
    // then finds the clock running.
    ui->leftSecond += functionParameter;
    ui->StartCountDown();
    ui->CloseFailPanel();
  }
}

void MoveUseUpPanel::Rewarded() {
  SetUsedCount(UsedCount() + 1);
  if (GameController* gc = GameController::Instance()) gc->AddMoves(functionParameter);
  if (IGamingUIManager* ui = Screens()) ui->CloseFailPanel();
}

}  // namespace Tugwick::UI
