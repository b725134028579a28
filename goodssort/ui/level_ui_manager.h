// The level screen: level, time, progress, stars, combo label and bar, the hint label, the frost
// overlay, the pause panel, the counters of one-way shelves (DanTuiViewCtrl), the result panels and
// the prop bar (BottomPanel). Panels are scene objects shown and hidden; the read-outs are the
// texts the screen shows.
#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/mono_singleton.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/dan_tui_view_ctrl.h"

namespace GamePlay {
class Container;
}

namespace UI {

class LevelUIManager : public Utilities::MonoSingleton<LevelUIManager> {
 public:
  static constexpr float _hintDuration = 1;

  engine::Handle<engine::GameObject> upperPanel, pausePanel, victoryPanel, timeOutPanel, hintPanel, unlockNewGoodPanel,
      getGoldPanel, propPanel, failPanel, frozenEffect, hint, pauseButton, canvas1920, canvas720, progressStar,
      dantuiRoot;
  engine::Handle<BottomPanel> bottomPanel;

  // What the screen shows.
  std::string progressText, levelText, timeText, starText, levelPassStarText, comboText, hintText;
  float progressSlider = 0;
  float comboFill = 0;
  bool comboVisible = false;
  bool hintVisible = false;
  std::string restartHealthTimeText;
  std::map<GamePlay::Container*, engine::Handle<DanTuiViewCtrl>> containerDanTuiViewDic;

  void ShowUI(engine::GameObject* ui, bool active);
  static bool IsShown(const engine::Handle<engine::GameObject>& ui) { return ui && ui->activeSelf(); }
  void ShowHint(const std::string& content);
  engine::Routine ShowHintIE(std::string content);
  void ShowUIAndClose(engine::GameObject* ui, float time);
  void ShowFrozenUI(float time);
  void CloseFrozen();
  void HandleLevelPass();
  void UIStartCombo(int combo);
  void UIStopCombo();
  void CreateDanTuiUI(engine::Vector3 pos, GamePlay::Container* container);
  void ShowFailPanel();
  void OnTimeOut();
  void SetProgressUI(const std::string& text, float value);
  void SetProgressTextText(const std::string& t) { progressText = t; }
  void SetProgressSliderValue(float v) { progressSlider = v; }
  void SetLevelTextText(const std::string& t) { levelText = t; }
  void SetTimeTextText(const std::string& t) { timeText = t; }
  void SetStarText(const std::string& t) { starText = t; }
  void SetLevelPassStarText(const std::string& t) { levelPassStarText = t; }
  void PauseClick(bool isPause);
  void ClickPause() { PauseClick(true); }
  void ClosePausePanel() { PauseClick(false); }
  void PauseRestart();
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
  int hintShows_ = 0;
};

}  // namespace UI
