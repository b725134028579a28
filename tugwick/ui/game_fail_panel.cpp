/*
 * Drives the two lost-level panels and the face they share. Showing either panel restarts the face
 * and brings up the ads; closing it takes the banner down. In level mode the player either earns
 * moves through a rewarded video and plays on, or gives up, which has the loss judged before the
 * level restarts. In challenge mode the single button closes the panel and loads the main scene.
 */
#include "tugwick/ui/game_fail_panel.h"

#include <fmt/format.h>

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "framework/ui_manager.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"

namespace Tugwick::UI {

void CryAnimator::Describe(engine::Fields<CryAnimator>& f) { f.Field("animation", &CryAnimator::animation); }

void CryAnimator::Awake() {
  // Left enabled, the animation could also be stepped by the engine, on top of Update.
  if (animation) animation->SetEnabled(false);  // stepped here, on real time
}

void CryAnimator::Update() {
  if (animation && animation->isPlaying()) animation->Advance(engine::Time::unscaledDeltaTime());
}

void CryAnimator::StartCry() {
  // An earlier run may still be waiting for its smile to end; left alone, it would start the cry
  // clip in the middle of the new smile.
  if (!cry_.IsDone()) StopCoroutine(cry_);
  cry_ = StartCoroutine(IEStartCry());
}

engine::Routine CryAnimator::IEStartCry() {
  if (!animation) co_return;
  animation->Play(SMILE_CLIP);
  const engine::AnimationClip* smile = animation->GetClip(SMILE_CLIP);
  // Waits exactly as long as the smile lasts, in real time like the stepping in Update. If the
  // clip is missing the wait is zero and the crying follows directly.
  co_await engine::WaitForSecondsRealtime(smile ? smile->length : 0.0);
  // Tested again because the animation may have been destroyed during the wait.
  if (animation) animation->Play(CRY_CLIP);
}

void GameFailPanel::Describe(engine::Fields<GameFailPanel>& f) {
  f.Field("_addMovesCount", &GameFailPanel::_addMovesCount)
      .Field("_addMovesButtonText", &GameFailPanel::_addMovesButtonText)
      .Field("_addMovesButton", &GameFailPanel::_addMovesButton)
      .Field("_loseButton", &GameFailPanel::_loseButton)
      .Field("cryAnimator", &GameFailPanel::cryAnimator);
  f.Method("AddMoves", &GameFailPanel::AddMoves).Method("Restart", &GameFailPanel::Restart);
}

void GameFailPanel::Awake() {
  // With the default of 5 the button reads "+ 5 额外步数". The text is written once, so a later change
  // of _addMovesCount would alter the grant but not the label.
  if (_addMovesButtonText) _addMovesButtonText->text = fmt::format("+ {0} 额外步数", _addMovesCount);
  engine::Handle<GameFailPanel> self(this);
  if (_addMovesButton)
    _addMovesButton->onClick.AddListener([self] {
      if (self) self->AddMoves();
    });
  if (_loseButton)
    _loseButton->onClick.AddListener([self] {
      if (self) self->Restart();
    });
}

void GameFailPanel::OnShowStart() {
  UIPanel::OnShowStart();
  if (cryAnimator) cryAnimator->StartCry();
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void GameFailPanel::OnCloseEnd() {
  UIPanel::OnCloseEnd();
  SDKExtension::SDKListener::CloseBanner();
}

// All the work sits in the reward callback: the moves are added, input is turned on again, then
// the panel closes. The loss is not judged here, since play goes on.
void GameFailPanel::AddMoves() {
  engine::Handle<GameFailPanel> self(this);
  SDKExtension::SDKListener::ShowReward([self] {
    if (!self) return;
    if (GameController* gc = GameController::Instance()) {
      gc->AddMoves(self->_addMovesCount);
      gc->EnableInput();
    }
    if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->CloseFailPanel();
  });
}

// This is where the loss is judged, because until now the player could still have bought moves.
// The judging is requested before the controller restarts the level; without a UI manager only the
// restart happens.
void GameFailPanel::Restart() {
  IGamingUIManager* ui = IGamingUIManager::Instance();
  if (ui) {
    ui->CloseFailPanel();
    ui->JudgeGameFail();
  }
  if (GameController* gc = GameController::Instance()) gc->Restart();
}

void GameChallengeFailPanel::Describe(engine::Fields<GameChallengeFailPanel>& f) {
  f.Field("backToMainBtn", &GameChallengeFailPanel::backToMainBtn)
      .Field("cryAnimator", &GameChallengeFailPanel::cryAnimator);
  f.Method("BackToMain", &GameChallengeFailPanel::BackToMain);
}

void GameChallengeFailPanel::Awake() {
  engine::Handle<GameChallengeFailPanel> self(this);
  if (backToMainBtn)
    backToMainBtn->onClick.AddListener([self] {
      if (self) self->BackToMain();
    });
}

// No loss is judged on this path, unlike GameFailPanel::Restart; the panel starts closing and the
// scene load is requested right away.
void GameChallengeFailPanel::BackToMain() {
  if (auto* ui = GameExtension::UIManager::Instance()) ui->ClosePanel(this, 0.25f);
  engine::SceneManager::LoadScene("MainScene");
}

void GameChallengeFailPanel::OnShowStart() {
  UIPanel::OnShowStart();
  if (cryAnimator) cryAnimator->StartCry();
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void GameChallengeFailPanel::OnCloseEnd() {
  UIPanel::OnCloseEnd();
  SDKExtension::SDKListener::CloseBanner();
}

}  // namespace Tugwick::UI
