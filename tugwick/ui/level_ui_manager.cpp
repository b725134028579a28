/*
 * Connects the level-mode buttons and panels to the game controller. Awake wires the buttons and
 * publishes this object as the gaming UI; Start begins following the moves left. InitGameUI then
 * fills in a level's values and decides whether the pull-out help is offered. Panels open and
 * close through the base class, while the judging of a win or a loss runs as a coroutine on this
 * object.
 */
#include "tugwick/ui/level_ui_manager.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "framework/back_key.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_controller.h"

namespace Tugwick::UI {

void LevelUIManager::Describe(engine::Fields<LevelUIManager>& f) {
  f.Field("levelIDText", &LevelUIManager::levelIDText)
      .Field("leftMoveText", &LevelUIManager::leftMoveText)
      .Field("pauseBtn", &LevelUIManager::pauseBtn)
      .Field("restartBtn", &LevelUIManager::restartBtn)
      .Field("shopBtn", &LevelUIManager::shopBtn)
      .Field("clearPanel", &LevelUIManager::clearPanel)
      .Field("failPanel", &LevelUIManager::failPanel)
      .Field("shopPanel", &LevelUIManager::shopPanel)
      .Field("pausePanel", &LevelUIManager::pausePanel)
      .Field("sharePanel", &LevelUIManager::sharePanel)
      .Field("pinMoveOutBtn", &LevelUIManager::pinMoveOutBtn)
      .Field("pinMoveOutPanel", &LevelUIManager::pinMoveOutPanel);
}

void LevelUIManager::Awake() {
  UIManager::Awake();
  GameAudioManager::HearClicksIn(this);
  // The back key's step back is the pause button's (where it is shown and takes presses).
  GameExtension::BackKey::SetStepBack(this, [this] {
    if (pauseBtn && pauseBtn->IsInteractable()) pauseBtn->Click();
  });
  // From here on IGamingUIManager::Instance() leads callers such as the fail panel to this object.
  IGamingUIManager::SetInstance(this, this);
  engine::Handle<LevelUIManager> self(this);
  if (restartBtn)
    restartBtn->onClick.AddListener([] {
      if (GameController* gc = GameController::Instance()) gc->Restart();
    });
  if (shopBtn)
    shopBtn->onClick.AddListener([self] {
      if (self) self->OpenShopPanel();
    });
  if (pauseBtn)
    pauseBtn->onClick.AddListener([self] {
      if (self) self->OpenPanel(self->pausePanel.get(), 0.25f, nullptr);
    });
  if (pinMoveOutBtn)
    pinMoveOutBtn->onClick.AddListener([self] {
      if (self) self->OpenPinMoveOutPanel(nullptr);
    });
}

// The follower calls SetLeftMove on this object, so OnDestroy has to end it.
void LevelUIManager::Start() { movesLeft_.Follow(this, &LevelUIManager::SetLeftMove); }

void LevelUIManager::OnDestroy() { movesLeft_.End(); }

// Level IDs count from zero and players count from one: ID 0 reads "关卡 1".
void LevelUIManager::SetLevelID(int levelID) {
  if (levelIDText) levelIDText->text = fmt::format("关卡 {0}", levelID + 1);
}

void LevelUIManager::SetLeftMove(int leftMove) {
  if (leftMoveText) leftMoveText->text = fmt::format("{0}", leftMove);
}

void LevelUIManager::OpenShopPanel() { OpenPanel(shopPanel.get(), 0.25f, nullptr); }

void LevelUIManager::InitGameUI(const IGamingUIInitParameter* param) {
  // Parameters of another mode, or a null pointer, give null here and leave the screen as it was.
  auto* p = dynamic_cast<const UIInitParameter*>(param);
  if (!p) return;
  SetLevelID(p->levelID);
  SetLeftMove(p->LeftMove);
  if (pinMoveOutPanel) {
    // Must come before the CanUse test below, which depends on the chances given here.
    pinMoveOutPanel->Init(p->MaxPinMoveOutChance, p->PinMoveOutCount);
    engine::Handle<LevelUIManager> self(this);
    // When the help can no longer be used the button is greyed out but stays visible.
    pinMoveOutPanel->OnCanNotUse = [self] {
      if (self && self->pinMoveOutBtn) self->pinMoveOutBtn->interactable = false;
    };
  }
  if (pinMoveOutBtn) {
    pinMoveOutBtn->interactable = pinMoveOutPanel && pinMoveOutPanel->CanUse();
    // Visibility depends on the level's size alone: with 10 hooks the button is hidden, with 11 it
    // is shown, even if it cannot be pressed.
    pinMoveOutBtn->gameObject()->SetActive(p->hookCount > 10);
  }
}

// The win is judged alongside the opening panel, not after it closes; true marks a win, where
// JudgeGameFail passes false.
void LevelUIManager::OpenClearPanel(PanelHandler h) {
  OpenPanel(clearPanel.get(), 0.25f, h);
  StartCoroutine(WaitForJudgeGame(1, true));
}

void LevelUIManager::OpenSharePanel(ShareIdea idea, PanelHandler h) {
  // Set before opening, so the panel already has its idea when it starts to show.
  if (sharePanel) sharePanel->SetShareIdea(idea);
  OpenPanel(sharePanel.get(), 0.25f, h);
}

void LevelUIManager::OpenPinMoveOutPanel(PanelHandler h) {
  // Tested again because callers using the interface do not pass through the button. When the help
  // cannot be used, nothing opens and the handler is not passed on.
  if (pinMoveOutPanel && pinMoveOutPanel->CanUse()) OpenPanel(pinMoveOutPanel.get(), 0.25f, h);
}

void LevelUIManager::JudgeGameFail() { StartCoroutine(WaitForJudgeGame(1, false)); }

}  // namespace Tugwick::UI
