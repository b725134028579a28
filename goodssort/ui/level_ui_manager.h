// The level screen: level, time, progress, stars, combo label and bar, the hint label, the frost
// overlay, the pause panel, the counters of one-way shelves (DanTuiViewCtrl), the result panels and
// the prop bar (BottomPanel). Panels are scene objects shown and hidden; the read-outs are the
// texts the screen shows.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "framework/mono_singleton.h"
#include "goodssort/level/level_screen.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/dan_tui_view_ctrl.h"

namespace GamePlay {
class Container;
}
namespace engine {
class Sprite;
}

namespace UI {

class BuyPanelBase;
class FailPanel;
class GetHealthPanel;
class RestartUIPanel;

class LevelUIManager : public Utilities::MonoSingleton<LevelUIManager>, public GoodsSort::LevelScreen {
 public:
  static constexpr float _hintDuration = 1;
  static constexpr float PROGRESS_TIME = 0.5f;

  engine::Handle<engine::GameObject> upperPanel, pausePanel, victoryPanel, timeOutPanel, hintPanel, unlockNewGoodPanel,
      getGoldPanel, propPanel, frozenEffect, hint, pauseButton, canvas1920, canvas720, progressStar, dantuiRoot;
  engine::Handle<engine::GameObject> danTuiPanel;  // template of a one-way shelf's counter
  engine::Handle<BottomPanel> bottomPanel;
  engine::Handle<RestartUIPanel> restartUIPanel;
  engine::Handle<FailPanel> failPanel;
  engine::Handle<GetHealthPanel> getHealthPanel;  // the lives offer, when a restart finds no life
  engine::Handle<engine::Button> pauseHomeButton, pauseContinueButton, pauseCloseButton, pauseRestartButton,
      victoryNextLevelButton, victoryHomeLevelButton, unlockNewGoodButton;

  // What the screen shows.
  std::string progressText, levelText, timeText, starText, levelPassStarText, comboText, hintText;
  float progressSlider = 0;
  float comboFill = 0;
  bool comboVisible = false;
  bool hintVisible = false;
  std::map<GamePlay::Container*, engine::Handle<DanTuiViewCtrl>> containerDanTuiViewDic;

  void ShowUI(engine::GameObject* ui, bool active);
  static bool IsShown(const engine::Handle<engine::GameObject>& ui) { return ui && ui->activeSelf(); }
  template <class T>
  static bool IsShown(const engine::Handle<T>& panel) {
    return panel && panel->gameObject()->activeSelf();
  }
  void ShowHint(const std::string& content) override;
  engine::Routine ShowHintIE(std::string content);
  void ShowUIAndClose(engine::GameObject* ui, float time);
  void ShowFrozenUI(float time);
  void CloseFrozen();
  void HandleLevelPass();
  void UIStartCombo(int combo);
  void UIStopCombo();
  void CreateDanTuiUI(engine::Vector3 pos, GamePlay::Container* container);
  void ShowFailPanel();
  void OnTimeOut() override;
  // Attaches a new purchase behaviour T to the shared prop panel, shows the panel and fills it.
  template <class T>
  void ShowBuyPanel(std::shared_ptr<engine::Sprite> propSprite, int goldAmount, const std::string& desStr) {
    if (!propPanel) return;
    if (propPanel->activeSelf()) ShowUI(propPanel.get(), false);  // its behaviour goes
    T* panel = propPanel->AddComponent<T>();
    OpenBuyPanel(panel, std::move(propSprite), goldAmount, desStr);
  }
  void SetProgressUI(const std::string& text, float value) override;
  void SetProgressTextText(const std::string& t) { progressText = t; }
  // Moves the progress slider to `v` over PROGRESS_TIME.
  void SetProgressSliderValue(float v);
  void SetLevelTextText(const std::string& t) override { levelText = t; }
  void SetTimeTextText(const std::string& t) override { timeText = t; }
  void SetStarText(const std::string& t) override { starText = t; }
  void SetLevelPassStarText(const std::string& t) override { levelPassStarText = t; }
  void SetComboFill(float fill) override { comboFill = fill; }
  void ShowVictoryPanel() override { ShowUI(victoryPanel.get(), true); }
  void ShowUnlockNewGoodPanel() override { ShowUI(unlockNewGoodPanel.get(), true); }
  void HidePauseButton() override { ShowUI(pauseButton.get(), false); }
  void ShowHealthTime(const std::string& text) override;
  void OnDanTuiGoodRemoved(GamePlay::Container* container) override;
  engine::Transform* PlaceUnlockedGood(engine::Transform* slot, const engine::GameObject& goodTemplate) override;
  engine::Transform* StarCanvas() const override { return canvas1920 ? canvas1920->transform() : nullptr; }
  engine::Transform* StarTarget() const override { return progressStar ? progressStar->transform() : nullptr; }
  engine::Transform* TutorialCanvas() const override { return canvas720 ? canvas720->transform() : nullptr; }
  void PauseClick(bool isPause);
  void ClickPause() { PauseClick(true); }
  void ClosePausePanel() { PauseClick(false); }
  void PauseRestart();
  // A new attempt at this level for one life; with no life left, the lives offer instead.
  void RestartSpendingLife();
  void PauseLoadMain();
  void LoadNextLevel();
  void LoadMain();
  void ClickUnlockNewGood();

  static void Describe(engine::Fields<LevelUIManager>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartLevelTimeIE();
  engine::Routine ShowUIAndCloseIE(engine::GameObject* ui, float time);
  engine::Routine LoadErrorIE();
  void OpenBuyPanel(BuyPanelBase* panel, std::shared_ptr<engine::Sprite> propSprite, int goldAmount,
                    const std::string& desStr);
  int hintShows_ = 0;
  engine::Tween progressTween_;
};

}  // namespace UI
