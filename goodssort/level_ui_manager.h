// The level screen: level, time, progress, stars, combo label and bar, the hint label, the frost
// overlay, the pause panel, the counters of one-way shelves, the result panels and the prop bar.
// Panels are scene objects shown and hidden; the read-outs are the texts the screen shows.
#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/mono_singleton.h"

namespace GamePlay { class Container; }

namespace UI {

// The counter of a single one-way shelf. LevelUIManager keeps a handle to it under its container,
// and LevelHudView reads numText from there.
class DanTuiViewCtrl : public engine::Component {
 public:
  std::string numText;
  float progressImage = 1;  // fill
  engine::Handle<engine::Text> label;  // the counter over the shelf
  int amount = 0;
  void AddAmount(int num);
  void SetProgress();
  // Deliberately empty: no field or method of this type is offered to scene data.
  static void Describe(engine::Fields<DanTuiViewCtrl>&) {}

 protected:
  void Awake() override;
  void Start() override;
};

class BottomPanel : public engine::Component {
 public:
  std::string hintAmountText, frozenAmountText, magicAmountText, refreshText;
  // SetAmountText takes a text and its flag together by reference, so each flag belongs to the
  // text of the same prop.
  bool hintFree = false, frozenFree = false, magicFree = false, refreshFree = false;
  // The prop whose purchase panel was asked for last (purchases are another screen's).
  std::string buyPanelRequest;
  // Goes with buyPanelRequest and buyPanelDescription; ShowBuyPanel takes the same three values in
  // one call.
  int buyPanelPrice = 0;
  std::string buyPanelDescription;

  void ClickHint();
  void ClickFroze();
  void ClickMagic();
  void ClickRefresh();
  void SetHintText();
  void SetFrozenText();
  void SetMagicText();
  void SetRefershText();
  // Static because it works only on the text and flag passed in, which lets the four props share
  // it.
  static void SetAmountText(std::string& text, int amount, bool& free);
  // LevelView::Settled polls this, so the flag has to stay set for the whole refresh. Cleared
  // early, it would let an automatic player act while the shelves are still being rebuilt.
  bool refreshRunning() const { return refreshRunning_; }

  // The strings are the names the click handlers are registered under, apart from their C++ names.
  // Renaming a method does not rename its string.
  static void Describe(engine::Fields<BottomPanel>& f) {
    f.Method("ClickHint", &BottomPanel::ClickHint)
        .Method("ClickFroze", &BottomPanel::ClickFroze)
        .Method("ClickMagic", &BottomPanel::ClickMagic)
        .Method("ClickRefresh", &BottomPanel::ClickRefresh);
  }

 protected:
  void Start() override;

 private:
  engine::Routine RefreshIE();
  void ShowBuyPanel(const char* prop, int price, const char* description);
  bool refreshRunning_ = false;
};

// Game code pushes values in through the setters and LevelHudView pulls them out, so neither has
// to know the other. Callers outside the level screen, such as TimeManager, test Instance() for
// null first, because they also run without this screen.
class LevelUIManager : public Utilities::MonoSingleton<LevelUIManager> {
 public:
  static constexpr float _hintDuration = 1;

  // LevelView::Outcome reads the win or loss from which of victoryPanel, unlockNewGoodPanel,
  // failPanel and timeOutPanel is active, so showing one of them for another purpose would report
  // a finished level.
  engine::Handle<engine::GameObject> upperPanel, pausePanel, victoryPanel, timeOutPanel, hintPanel, unlockNewGoodPanel,
      getGoldPanel, propPanel, failPanel, frozenEffect, hint, pauseButton, canvas1920, canvas720, progressStar, dantuiRoot;
  engine::Handle<BottomPanel> bottomPanel;

  // What the screen shows.
  std::string progressText, levelText, timeText, starText, levelPassStarText, comboText, hintText;
  float progressSlider = 0;
  float comboFill = 0;
  // Gates both comboText and comboFill. The text may be stale while this is false, since the HUD
  // then shows an empty label and a zero bar instead.
  bool comboVisible = false;
  bool hintVisible = false;
  std::string restartHealthTimeText;
  // The key is a plain address and owns nothing. An entry can outlive its view, so readers test
  // the handle before using it.
  std::map<GamePlay::Container*, engine::Handle<DanTuiViewCtrl>> containerDanTuiViewDic;

  void ShowUI(engine::GameObject* ui, bool active);
  // An empty handle counts as hidden. Only the object's own flag is asked, so a panel under an
  // inactive parent still counts as shown.
  static bool IsShown(const engine::Handle<engine::GameObject>& ui) { return ui && ui->activeSelf(); }
  void ShowHint(const std::string& content);
  // Takes its text by value because a routine outlives the call: a reference could dangle once the
  // routine suspends and the caller's string is gone.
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
