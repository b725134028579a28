/*
 * Drives the challenge screens around one countdown routine, whose handle countDownCo tells
 * whether the clock runs. InitGameUI loads a level's limits into the panels and, on the second
 * level, starts the clock. Opening the pause, freeze, pin or failure panel stops the routine and
 * the matching close method starts a new one from leftSecond, so that value carries the time
 * across panels. A freeze works differently: the routine stays alive and waits on
 * isCountDownFreeze until a second routine clears the flag. When the seconds run out the routine
 * reports to GameController, and OpenFailPanel picks a rescue or the final failure.
 */
#include "tugwick/ui/challenge_ui_manager.h"

#include <fmt/format.h>

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "framework/back_key.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/ui/game_clear_panel.h"

namespace Tugwick::UI {

using GameExtension::TimeSpan;

// Null when there is no in-level manager or it is of another kind, so callers test the result.
ChallengeUIManager* ChallengeUIManager::Instance() {
  return dynamic_cast<ChallengeUIManager*>(IGamingUIManager::Instance());
}

void ChallengeUIManager::Describe(engine::Fields<ChallengeUIManager>& f) {
  f.Field("leftMoveText", &ChallengeUIManager::leftMoveText)
      .Field("leftTimeText", &ChallengeUIManager::leftTimeText)
      .Field("pauseBtn", &ChallengeUIManager::pauseBtn)
      .Field("restartBtn", &ChallengeUIManager::restartBtn)
      .Field("challengeClearPanel", &ChallengeUIManager::challengeClearPanel)
      .Field("timeUseUpPanel", &ChallengeUIManager::timeUseUpPanel)
      .Field("moveUseUpPanel", &ChallengeUIManager::moveUseUpPanel)
      .Field("freezeBtn", &ChallengeUIManager::freezeBtn)
      .Field("freezeOverlay", &ChallengeUIManager::freezeOverlay)
      .Field("freezePanel", &ChallengeUIManager::freezePanel)
      .Field("pinMoveOutBtn", &ChallengeUIManager::pinMoveOutBtn)
      .Field("pinMoveOutPanel", &ChallengeUIManager::pinMoveOutPanel)
      .Field("challengeFailPanel", &ChallengeUIManager::challengeFailPanel)
      .Field("pausePanel", &ChallengeUIManager::pausePanel)
      .Field("sharePanel", &ChallengeUIManager::sharePanel)
      .Field("difficultyUp", &ChallengeUIManager::difficultyUp)
      .Field("freezeSound", &ChallengeUIManager::freezeSound);
}

void ChallengeUIManager::Awake() {
  UIManager::Awake();
  GameAudioManager::HearClicksIn(this);
  // The back key's step back is the pause button's (where it is shown and takes presses).
  GameExtension::BackKey::SetStepBack(this, [this] {
    if (pauseBtn && pauseBtn->IsInteractable()) pauseBtn->Click();
  });
  IGamingUIManager::SetInstance(this, this);
  // The button listeners capture this handle and test it before use, since a click may arrive
  // after the manager is destroyed.
  engine::Handle<ChallengeUIManager> self(this);
  if (restartBtn)
    restartBtn->onClick.AddListener([] {
      if (GameController* gc = GameController::Instance()) gc->Restart();
    });
  if (pauseBtn)
    pauseBtn->onClick.AddListener([self] {
      if (!self) return;
      self->StopCountDown();
      self->OpenPanel(self->pausePanel.get(), 0.25f, nullptr);
    });
  if (freezeBtn)
    freezeBtn->onClick.AddListener([self] {
      if (self) self->OpenFreezePanel();
    });
  if (pinMoveOutBtn)
    pinMoveOutBtn->onClick.AddListener([self] {
      if (self) self->OpenPinMoveOutPanel(nullptr);
    });
}

void ChallengeUIManager::Start() { movesLeft_.Follow(this, &ChallengeUIManager::SetLeftMove); }

void ChallengeUIManager::OnDestroy() { movesLeft_.End(); }

void ChallengeUIManager::SetLeftMove(int leftMove) {
  if (leftMoveText) leftMoveText->text = fmt::format("{0}", leftMove);
}

void ChallengeUIManager::ShowLeftTime(int seconds) {
  // The pattern m:ss: minutes without a leading zero, seconds as two digits.
  TimeSpan t(0, 0, seconds);
  // 125 seconds show as 2:05.
  if (leftTimeText) leftTimeText->text = fmt::format("{}:{:02}", t.Minutes(), t.Seconds());
}

void ChallengeUIManager::InitGameUI(const IGamingUIInitParameter* param) {
  // A null parameter or one of another manager's type leaves the screen unchanged.
  auto* p = dynamic_cast<const UIInitParameter*>(param);
  if (!p) return;
  SetLeftMove(p->LeftMove);
  isSecondLevel = p->isSecondLevel;
  // A countdown left from the previous level must end first; while one runs, StartCountDown
  // returns without starting another.
  StopCountDown();
  engine::Handle<ChallengeUIManager> self(this);
  if (isSecondLevel) {
    if (timeUseUpPanel) timeUseUpPanel->Init(p->maxAddTimeChance, p->addSecond);
    if (moveUseUpPanel) moveUseUpPanel->Init(p->maxAddMoveChance, p->addMove);
    if (freezePanel) {
      freezePanel->Init(p->maxFreezeChance, p->freezeSecond);
      // Raised from SetUsedCount when the last use is spent. Init does not raise it, so a level
      // that grants no uses relies on the CanUse test further down to disable the button.
      freezePanel->OnCanNotUse = [self] {
        if (self && self->freezeBtn) self->freezeBtn->interactable = false;
      };
    }
    if (pinMoveOutPanel) {
      pinMoveOutPanel->Init(p->MaxPinMoveOutChance, p->PinMoveOutCount);
      pinMoveOutPanel->OnCanNotUse = [self] {
        if (self && self->pinMoveOutBtn) self->pinMoveOutBtn->interactable = false;
      };
    }
    leftSecond = p->leftSecond;
    usingTime = TimeSpan::Zero();
    ShowLeftTime(leftSecond);
    ShowDifficultyUp();
    StartCountDown();
  }
  if (leftTimeText && leftTimeText->transform()->parent())
    leftTimeText->transform()->parent()->gameObject()->SetActive(isSecondLevel);
  if (freezeBtn) {
    freezeBtn->gameObject()->SetActive(isSecondLevel);
    freezeBtn->interactable = freezePanel && freezePanel->CanUse();
  }
  // Clears a freeze carried over from the previous level; a countdown started above would
  // otherwise wait on the flag.
  SetFreezeState(false);
  if (pinMoveOutBtn) {
    pinMoveOutBtn->gameObject()->SetActive(isSecondLevel);
    pinMoveOutBtn->interactable = pinMoveOutPanel && pinMoveOutPanel->CanUse();
  }
}

void ChallengeUIManager::ShowDifficultyUp() {
  if (!difficultyUp) return;
  engine::Transform* t = difficultyUp->transform();
  // A banner sequence still running would fight the new one over the same scale. The kill finds it
  // by its target, which is why the sequence below sets t as its target. One showing takes 0.5 +
  // 0.5 + 0.5 = 1.5 seconds and ends at scale 0 again.
  engine::DOTween::Kill(t);
  engine::DOTween::Sequence()
      .Append(engine::DOScale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic))
      .AppendInterval(0.5f)
      .Append(engine::DOScale(t, 0.0f, 0.5f).SetEase(engine::Ease::InElastic))
      .SetTarget(t);
}

void ChallengeUIManager::StartCountDown() {
  // Repeated calls are harmless, which lets both a reward and the panel's close method ask for the
  // clock. Seconds must be added before the call when none are left.
  if (IsCountingDown() || leftSecond <= 0) return;
  countDownCo = StartCoroutine(CountDown());
}

void ChallengeUIManager::StopCountDown() {
  if (!IsCountingDown()) return;
  StopCoroutine(countDownCo);
  countDownCo = {};
}

// Counts in real time, one second per pass. From leftSecond 2 it shows 2, then 1, then 0, and the
// next pass fails the game at once without waiting another second; usingTime has grown by 2. Time
// spent frozen or stopped is not added to usingTime.
engine::Routine ChallengeUIManager::CountDown() {
  ShowLeftTime(leftSecond);
  while (true) {
    if (leftSecond <= 0) {
      countDownCo = {};  // ended: the failure below may start a new countdown
      if (GameController* gc = GameController::Instance()) gc->GameFail();
      co_return;
    }
    if (isCountDownFreeze) {
      co_await engine::WaitWhile([this] { return isCountDownFreeze; });
      // Back to the top, so that the seconds left and the freeze are tested again before a new
      // second is waited.
      continue;
    }
    co_await engine::WaitForSecondsRealtime(1);
    // Catches a freeze that began during the second just waited: that second is taken off after
    // the thaw, so the display stands still meanwhile.
    if (isCountDownFreeze) co_await engine::WaitWhile([this] { return isCountDownFreeze; });
    leftSecond -= 1;
    usingTime = usingTime + TimeSpan(0, 0, 1);
    ShowLeftTime(leftSecond);
  }
}

void ChallengeUIManager::OpenFreezePanel() {
  // Refused during a freeze, so a use cannot be spent on time that is already standing still.
  if (isCountDownFreeze || !freezePanel || !freezePanel->CanUse()) return;
  StopCountDown();
  OpenPanel(freezePanel.get(), 0.25f, nullptr);
}

void ChallengeUIManager::CloseFreezePanel() {
  StartCountDown();
  ClosePanel(freezePanel.get(), 0.25f);
}

void ChallengeUIManager::FreezeCountDown(int freezeSecond) {
  SetFreezeState(true);
  if (freezeSound)
    if (auto* audio = GameAudioManager::Instance()) audio->PlaySound(freezeSound);
  if (freezeBtn) freezeBtn->interactable = false;
  // The earlier wait has to go, or it would end the new freeze early: with 3 seconds left on it, a
  // fresh 10-second freeze would thaw after 3.
  if (!unfreezeCo_.IsDone()) StopCoroutine(unfreezeCo_);
  unfreezeCo_ = StartCoroutine(WaitForUnfreezingCountDown(freezeSecond));
}

engine::Routine ChallengeUIManager::WaitForUnfreezingCountDown(int freezeSecond) {
  co_await engine::WaitForSecondsRealtime(freezeSecond);
  SetFreezeState(false);
  // Comes back on only if uses remain; the last use leaves the button disabled after the thaw.
  if (freezeBtn) freezeBtn->interactable = freezePanel && freezePanel->CanUse();
}

void ChallengeUIManager::SetFreezeState(bool isFreeze) {
  isCountDownFreeze = isFreeze;
  if (freezeOverlay) freezeOverlay->SetActive(isFreeze);
}

void ChallengeUIManager::AddSecond(int addSecond) {
  // Added before the start, because a clock at 0 refuses to run.
  leftSecond += addSecond;
  StartCountDown();
}

void ChallengeUIManager::OpenClearPanel(PanelHandler) {
  if (!isSecondLevel) {
    if (GameController* gc = GameController::Instance()) gc->NextLevel();
    return;
  }
  StopCountDown();
  if (challengeClearPanel) challengeClearPanel->SetUsingTime(usingTime);
  OpenPanel(challengeClearPanel.get(), 0.25f, nullptr);
  StartCoroutine(WaitForJudgeGame(1, true));
  SDKExtension::SDKListener::ShowNative();
}

void ChallengeUIManager::CloseClearPanel() { ClosePanel(challengeClearPanel.get(), 0.25f); }

// Chooses the panel by what ran out, time before moves, and remembers it in openedFailPanel for
// CloseFailPanel. With 0 seconds and 0 moves the time rescue is offered; once its uses are spent,
// the move rescue takes its place if it can still be used. Otherwise the final failure is shown.
void ChallengeUIManager::OpenFailPanel(PanelHandler) {
  StopCountDown();
  GameController* gc = GameController::Instance();
  // Without a controller the moves count as 0, which allows the move rescue.
  int movesLeft = gc && gc->movesController ? gc->movesController->CountMovesLeft() : 0;
  if (leftSecond <= 0 && timeUseUpPanel && timeUseUpPanel->CanUse())
    openedFailPanel = timeUseUpPanel.get();
  else if (movesLeft <= 0 && moveUseUpPanel && moveUseUpPanel->CanUse())
    openedFailPanel = moveUseUpPanel.get();
  else
    openedFailPanel = challengeFailPanel;
  // The final failure goes through JudgeGameFail, the same path as declining a rescue, so both
  // also start the judging routine and the native ad.
  if (openedFailPanel.get() == challengeFailPanel.get())
    JudgeGameFail();
  else
    OpenPanel(openedFailPanel.get(), 0.25f, nullptr);
}

void ChallengeUIManager::CloseFailPanel() {
  // Does nothing if the time rescue has already restarted the clock.
  StartCountDown();
  ClosePanel(openedFailPanel.get(), 0.25f);
}

void ChallengeUIManager::JudgeGameFail() {
  OpenPanel(challengeFailPanel.get(), 0.25f, nullptr);
  SDKExtension::SDKListener::ShowNative();
  StartCoroutine(WaitForJudgeGame(1, false));
}

void ChallengeUIManager::OpenPausePanel(PanelHandler) {
  StopCountDown();
  OpenPanel(pausePanel.get(), 0.25f, nullptr);
}

void ChallengeUIManager::ClosePausePanel() {
  StartCountDown();
  ClosePanel(pausePanel.get(), 0.25f);
}

void ChallengeUIManager::OpenSharePanel(ShareIdea idea, PanelHandler h) {
  if (sharePanel) sharePanel->SetShareIdea(idea);
  OpenPanel(sharePanel.get(), 0.25f, h);
}

void ChallengeUIManager::CloseSharePanel() { ClosePanel(sharePanel.get(), 0.25f); }

void ChallengeUIManager::OpenPinMoveOutPanel(PanelHandler h) {
  // With no use left nothing opens and the clock keeps running.
  if (!pinMoveOutPanel || !pinMoveOutPanel->CanUse()) return;
  StopCountDown();
  OpenPanel(pinMoveOutPanel.get(), 0.25f, h);
}

void ChallengeUIManager::ClosePinMoveOutPanel() {
  StartCountDown();
  ClosePanel(pinMoveOutPanel.get(), 0.25f);
}

}  // namespace Tugwick::UI
