// The challenge-mode screens: moves and time left, the countdown of the second level with its
// pause and freeze, and the rescues (more time, more moves) offered before the final failure.
// The first level has no clock; clearing it goes straight on to the second.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/time_span.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/ui/functional_panels.h"
#include "tugwick/ui/share_panel.h"
#include "tugwick/ui/tugwick_ui_manager.h"

namespace Tugwick::UI {

class GameChallengeClearPanel;

class ChallengeUIManager : public UIManager, public IGamingUIManager {
 public:
  using UIInitParameter = ChallengeUIInitParameter;

  engine::Handle<engine::Text> leftMoveText;
  engine::Handle<engine::Text> leftTimeText;  // its parent is the whole time display
  engine::Handle<engine::Button> pauseBtn, restartBtn;
  engine::Handle<GameChallengeClearPanel> challengeClearPanel;
  engine::Handle<TimeUseUpPanel> timeUseUpPanel;
  engine::Handle<MoveUseUpPanel> moveUseUpPanel;
  engine::Handle<engine::Button> freezeBtn;
  engine::Handle<engine::GameObject> freezeOverlay;
  engine::Handle<FreezePanel> freezePanel;
  engine::Handle<engine::Button> pinMoveOutBtn;
  engine::Handle<PinMoveOutPanel> pinMoveOutPanel;
  engine::Handle<GameExtension::UIPanel> challengeFailPanel;
  engine::Handle<GameExtension::UIPanel> openedFailPanel;
  engine::Handle<GameExtension::UIPanel> pausePanel;
  engine::Handle<SharePanel> sharePanel;
  engine::Handle<engine::GameObject> difficultyUp;  // the banner of the harder level, at scale 0
  std::shared_ptr<engine::AudioClip> freezeSound;   // when the countdown freezes

  int32_t leftSecond = 0;
  GameExtension::TimeSpan usingTime;
  bool isCountDownFreeze = false;
  engine::RoutineHandle countDownCo;
  bool isSecondLevel = false;

  static ChallengeUIManager* Instance();  // the in-level manager when it is this kind

  void SetLeftMove(int leftMove);
  void ShowDifficultyUp();
  // Starts the countdown unless it runs or no second is left.
  void StartCountDown();
  // Stops it; the part of a second already waited is lost.
  void StopCountDown();
  bool IsCountingDown() const { return !countDownCo.IsDone(); }
  void FreezeCountDown(int freezeSecond);
  void OpenFreezePanel();
  void CloseFreezePanel();
  engine::Routine WaitForUnfreezingCountDown(int freezeSecond);
  void SetFreezeState(bool isFreeze);
  engine::Routine CountDown();
  void AddSecond(int addSecond);

  Token SubscribeOnOpenPanel(Callback fn) override { return SubscribeOnOpen(std::move(fn)); }
  void UnsubscribeOnOpenPanel(Token t) override { UnsubscribeOnOpen(t); }
  Token SubscribeOnClosePanel(Callback fn) override { return SubscribeOnClose(std::move(fn)); }
  void UnsubscribeOnClosePanel(Token t) override { UnsubscribeOnClose(t); }
  std::unique_ptr<IGamingUIInitParameter> NewInitParameter() const override {
    return std::make_unique<UIInitParameter>();
  }
  void InitGameUI(const IGamingUIInitParameter* p) override;
  void OpenClearPanel(PanelHandler h) override;
  void CloseClearPanel() override;
  void OpenFailPanel(PanelHandler h) override;
  void CloseFailPanel() override;
  void OpenPausePanel(PanelHandler h) override;
  void ClosePausePanel() override;
  void OpenSharePanel(ShareIdea idea, PanelHandler h) override;
  void CloseSharePanel() override;
  void OpenPinMoveOutPanel(PanelHandler h) override;
  void ClosePinMoveOutPanel() override;
  void JudgeGameFail() override;

  static void Describe(engine::Fields<ChallengeUIManager>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowLeftTime(int seconds);
  MovesLeftFollower movesLeft_;
  engine::RoutineHandle unfreezeCo_;
};

}  // namespace Tugwick::UI
