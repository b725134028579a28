// The level-mode screens: level number, moves left, restart, pause, shop and the pull-out help
// button, and the panels of a level.
#pragma once

#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/ui/functional_panels.h"
#include "tugwick/ui/share_panel.h"
#include "tugwick/ui/tugwick_ui_manager.h"

namespace Tugwick::UI {

// Joins two bases: UIManager does the actual opening and closing of panels, and IGamingUIManager
// is the face the rest of the game talks to without knowing the mode. Most overrides therefore
// just pass one panel to OpenPanel or ClosePanel with a quarter-second transition.
class LevelUIManager : public UIManager, public IGamingUIManager {
 public:
  using UIInitParameter = LevelUIInitParameter;

  engine::Handle<engine::Text> levelIDText;
  engine::Handle<engine::Text> leftMoveText;
  engine::Handle<engine::Button> pauseBtn, restartBtn, shopBtn;
  // Held as plain panels because this class only opens and closes them; the share and pull-out
  // panels keep their own types since they are also given data.
  engine::Handle<GameExtension::UIPanel> clearPanel, failPanel, shopPanel, pausePanel;
  engine::Handle<SharePanel> sharePanel;
  engine::Handle<engine::Button> pinMoveOutBtn;
  engine::Handle<PinMoveOutPanel> pinMoveOutPanel;

  // Takes the zero-based ID and shows it plus one.
  void SetLevelID(int levelID);
  void SetLeftMove(int leftMove);
  void OpenShopPanel();

  // These four forward to the base class under the interface's names. A token from the open pair
  // must go back to the open pair, and likewise for close.
  Token SubscribeOnOpenPanel(Callback fn) override { return SubscribeOnOpen(std::move(fn)); }
  void UnsubscribeOnOpenPanel(Token t) override { UnsubscribeOnOpen(t); }
  Token SubscribeOnClosePanel(Callback fn) override { return SubscribeOnClose(std::move(fn)); }
  void UnsubscribeOnClosePanel(Token t) override { UnsubscribeOnClose(t); }
  // Gives the caller a block of the type InitGameUI accepts; a block of another type would be
  // ignored there.
  std::unique_ptr<IGamingUIInitParameter> NewInitParameter() const override {
    return std::make_unique<UIInitParameter>();
  }
  void InitGameUI(const IGamingUIInitParameter* p) override;
  void OpenClearPanel(PanelHandler h) override;
  void CloseClearPanel() override { ClosePanel(clearPanel.get(), 0.25f); }
  void OpenFailPanel(PanelHandler h) override { OpenPanel(failPanel.get(), 0.25f, h); }
  // Closing does not judge the level, because the panel also closes when extra moves were earned.
  // A loss needs JudgeGameFail as well.
  void CloseFailPanel() override { ClosePanel(failPanel.get(), 0.25f); }
  void OpenPausePanel(PanelHandler h) override { OpenPanel(pausePanel.get(), 0.25f, h); }
  void ClosePausePanel() override { ClosePanel(pausePanel.get(), 0.25f); }
  void OpenSharePanel(ShareIdea idea, PanelHandler h) override;
  void CloseSharePanel() override { ClosePanel(sharePanel.get(), 0.25f); }
  void OpenPinMoveOutPanel(PanelHandler h) override;
  void ClosePinMoveOutPanel() override { ClosePanel(pinMoveOutPanel.get(), 0.25f); }
  void JudgeGameFail() override;

  static void Describe(engine::Fields<LevelUIManager>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Runs from Start to OnDestroy and keeps leftMoveText current between calls of InitGameUI.
  MovesLeftFollower movesLeft_;
};

}  // namespace Tugwick::UI
