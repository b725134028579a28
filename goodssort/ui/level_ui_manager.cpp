/*
 * Runs the level screen by switching scene panels on and off and keeping the texts and values it
 * shows. Game events subscribed in OnEnable drive the frost, combo, shelf counters, fail panel and
 * level end, while buttons bound in Start drive pausing and scene changes. Start also launches two
 * waits, one that starts the level clock once the level data is ready and one that reports a
 * failed table load. Leaving or restarting a level goes through the scene manager, with the life
 * checks and costs decided here.
 */
#include "goodssort/ui/level_ui_manager.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/back_key.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/level_records.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/total_scene_manager.h"
#include "goodssort/ui/buy_prop_panel.h"
#include "goodssort/ui/fail_panel.h"
#include "goodssort/ui/get_health_panel.h"
#include "goodssort/ui/restart_ui_panel.h"
#include "goodssort/ui/unlock_panel.h"

namespace UI {

using GamePlay::Player;
using GamePlay::Time::TimeManager;
using Utilities::UEventHandler;

void LevelUIManager::Describe(engine::Fields<LevelUIManager>& f) {
  f.Field("upperPanel", &LevelUIManager::upperPanel)
      .Field("pausePanel", &LevelUIManager::pausePanel)
      .Field("victoryPanel", &LevelUIManager::victoryPanel)
      .Field("timeOutPanel", &LevelUIManager::timeOutPanel)
      .Field("hintPanel", &LevelUIManager::hintPanel)
      .Field("unlockNewGoodPanel", &LevelUIManager::unlockNewGoodPanel)
      .Field("getGoldPanel", &LevelUIManager::getGoldPanel)
      .Field("propPanel", &LevelUIManager::propPanel)
      .Field("failPanel", &LevelUIManager::failPanel)
      .Field("restartUIPanel", &LevelUIManager::restartUIPanel)
      .Field("getHealthPanel", &LevelUIManager::getHealthPanel)
      .Field("pauseHomeButton", &LevelUIManager::pauseHomeButton)
      .Field("pauseContinueButton", &LevelUIManager::pauseContinueButton)
      .Field("pauseCloseButton", &LevelUIManager::pauseCloseButton)
      .Field("pauseRestartButton", &LevelUIManager::pauseRestartButton)
      .Field("victoryNextLevelButton", &LevelUIManager::victoryNextLevelButton)
      .Field("victoryHomeLevelButton", &LevelUIManager::victoryHomeLevelButton)
      .Field("unlockNewGoodButton", &LevelUIManager::unlockNewGoodButton)
      .Field("frozenEffect", &LevelUIManager::frozenEffect)
      .Field("hint", &LevelUIManager::hint)
      .Field("pauseButton", &LevelUIManager::pauseButton)
      .Field("canvas1920", &LevelUIManager::canvas1920)
      .Field("canvas720", &LevelUIManager::canvas720)
      .Field("progressStar", &LevelUIManager::progressStar)
      .Field("dantuiRoot", &LevelUIManager::dantuiRoot)
      .Field("danTuiPanel", &LevelUIManager::danTuiPanel)
      .Field("bottomPanel", &LevelUIManager::bottomPanel);
  f.Method("ClickPause", &LevelUIManager::ClickPause)
      .Method("ClosePausePanel", &LevelUIManager::ClosePausePanel)
      .Method("PauseRestart", &LevelUIManager::PauseRestart)
      .Method("PauseLoadMain", &LevelUIManager::PauseLoadMain)
      .Method("LoadNextLevel", &LevelUIManager::LoadNextLevel)
      .Method("LoadMain", &LevelUIManager::LoadMain)
      .Method("ClickUnlockNewGood", &LevelUIManager::ClickUnlockNewGood);
}

void LevelUIManager::Awake() {
  // StandIn runs only for the instance that wins the singleton, so a second copy does not take
  // over as the level screen.
  if (ClaimSingleton()) StandIn(this);
  Audio::AudioManager::HearClicksIn(this);
  GameExtension::BackKey::SetStepBack(this, [this] { ClickPause(); });
}

void LevelUIManager::ShowHealthTime(const std::string& text) {
  // The restart panel comes first: if both are shown, only it gets the countdown text.
  if (IsShown(restartUIPanel))
    restartUIPanel->SetTimeTextText(text);
  else if (IsShown(failPanel))
    failPanel->SetHealthText(text);
}

void LevelUIManager::OnDanTuiGoodRemoved(GamePlay::Container* container) {
  auto it = containerDanTuiViewDic.find(container);
  // A shelf without a counter, or one whose counter has been destroyed, is passed over.
  if (it == containerDanTuiViewDic.end() || !it->second) return;
  DanTuiViewCtrl* view = it->second.get();
  // The count stops at zero, so further removals change neither number nor fill.
  if (view->amount > 0) {
    view->AddAmount(-1);
    view->SetProgress();
  }
}

engine::Transform* LevelUIManager::PlaceUnlockedGood(engine::Transform* slot, const engine::GameObject& goodTemplate) {
  return UnlockPanel::PlaceGood(slot, goodTemplate);
}

void LevelUIManager::OnEnable() {
  UEventHandler::FrozenTime().Add(this, &LevelUIManager::ShowFrozenUI);
  // LevelPass has two listeners, this one and HandleLevelPass, and each is added and removed
  // separately. Every Add here needs its Remove in OnDisable with the same method, or a disabled
  // screen would still be called.
  UEventHandler::LevelPass().Add(this, &LevelUIManager::CloseFrozen);
  UEventHandler::StartCombo().Add(this, &LevelUIManager::UIStartCombo);
  UEventHandler::StopCombo().Add(this, &LevelUIManager::UIStopCombo);
  UEventHandler::LevelPass().Add(this, &LevelUIManager::HandleLevelPass);
  UEventHandler::GenerateDanTui().Add(this, &LevelUIManager::CreateDanTuiUI);
  UEventHandler::GameFail().Add(this, &LevelUIManager::ShowFailPanel);
}

void LevelUIManager::OnDisable() {
  UEventHandler::FrozenTime().Remove(this, &LevelUIManager::ShowFrozenUI);
  UEventHandler::LevelPass().Remove(this, &LevelUIManager::CloseFrozen);
  UEventHandler::StartCombo().Remove(this, &LevelUIManager::UIStartCombo);
  UEventHandler::StopCombo().Remove(this, &LevelUIManager::UIStopCombo);
  UEventHandler::LevelPass().Remove(this, &LevelUIManager::HandleLevelPass);
  UEventHandler::GenerateDanTui().Remove(this, &LevelUIManager::CreateDanTuiUI);
  UEventHandler::GameFail().Remove(this, &LevelUIManager::ShowFailPanel);
}

void LevelUIManager::OnDestroy() {
  // The level timer's coroutine belongs to the TimeManager, not to this object, so the end of this
  // screen would not stop it by itself.
  if (auto* tm = TimeManager::Instance(); tm && tm->levelTimer) tm->StopCoroutine(tm->levelTimer);
}

void LevelUIManager::Start() {
  // Buttons the scene leaves unset are skipped.
  auto bind = [this](const engine::Handle<engine::Button>& button, void (LevelUIManager::*action)()) {
    if (button) button->onClick.AddListener(this, action);
  };
  bind(pauseContinueButton, &LevelUIManager::ClosePausePanel);
  bind(pauseCloseButton, &LevelUIManager::ClosePausePanel);
  bind(pauseHomeButton, &LevelUIManager::PauseLoadMain);
  bind(pauseRestartButton, &LevelUIManager::PauseRestart);
  bind(victoryNextLevelButton, &LevelUIManager::LoadNextLevel);
  bind(victoryHomeLevelButton, &LevelUIManager::LoadMain);
  bind(unlockNewGoodButton, &LevelUIManager::ClickUnlockNewGood);
  // The level clock waits in its own coroutine for the level data, while the restart time below
  // starts counting at once.
  StartCoroutine(StartLevelTimeIE());
  if (auto* tm = TimeManager::Instance()) tm->StartCalculateRestartTime();
  StartCoroutine(LoadErrorIE());
}

engine::Routine LevelUIManager::StartLevelTimeIE() {
  // The instance is fetched anew at each test because the level manager may appear after this
  // screen.
  co_await engine::WaitUntil(
      [] { return Level::LevelManager::Instance() && Level::LevelManager::Instance()->isInitData; });
  if (auto* tm = TimeManager::Instance()) tm->StartCalculateLevelTime();
}

engine::Routine LevelUIManager::LoadErrorIE() {
  // The tables could not be read: say so instead of waiting for a level that never comes.
  co_await engine::WaitUntil([] {
    auto* dm = PlatformSDK::DataManager::Instance();
    // The wait ends on any of three outcomes: no data manager, a finished load or an error. Only
    // the error puts up a message.
    return !dm || dm->isLoadFinished || !dm->loadError.empty();
  });
  auto* dm = PlatformSDK::DataManager::Instance();
  if (dm && !dm->loadError.empty()) {
    // Set directly instead of through ShowHint, which would take the message away after
    // _hintDuration.
    hintText = dm->loadError;
    hintVisible = true;
    ShowUI(hint.get(), true);
  }
}

void LevelUIManager::ShowUI(engine::GameObject* ui, bool active) {
  if (ui) ui->SetActive(active);
}

void LevelUIManager::ShowHint(const std::string& content) { StartCoroutine(ShowHintIE(content)); }

// `content` is taken by value because the coroutine outlives the call, and a reference could point
// to a string already gone.
engine::Routine LevelUIManager::ShowHintIE(std::string content) {
  hintText = content;
  hintVisible = true;
  ShowUI(hint.get(), true);
  co_await engine::WaitForSeconds(_hintDuration);
  hintVisible = false;
  ShowUI(hint.get(), false);
}

void LevelUIManager::ShowUIAndClose(engine::GameObject* ui, float time) { StartCoroutine(ShowUIAndCloseIE(ui, time)); }

engine::Routine LevelUIManager::ShowUIAndCloseIE(engine::GameObject* ui, float time) {
  // The object may be destroyed during the wait. The handle then gives null, which ShowUI ignores,
  // where the raw `ui` would dangle.
  engine::Handle<engine::GameObject> h = ui;
  ShowUI(ui, true);
  co_await engine::WaitForSeconds(time);
  ShowUI(h.get(), false);
}

// The overlay goes off by itself after `time` seconds; CloseFrozen takes it off earlier when the
// level is passed.
void LevelUIManager::ShowFrozenUI(float time) { ShowUIAndClose(frozenEffect.get(), time); }
void LevelUIManager::CloseFrozen() { ShowUI(frozenEffect.get(), false); }

void LevelUIManager::HandleLevelPass() {
  ShowUI(upperPanel.get(), false);
  ShowUI(hintPanel.get(), false);
  // A toast of the level in play is over: it would lie on the result panels.
  hintVisible = false;
  ShowUI(hint.get(), false);
  // The stars are filed under currentLevel as it stands during this event, so the level number
  // must not move on before it.
  if (Player* p = Player::Instance()) Data::LevelRecords::Record(p->currentLevel, p->levelStar);
}

void LevelUIManager::UIStartCombo(int combo) {
  comboText = "连击 x " + std::to_string(combo);
  comboVisible = true;
}
// Only the flag is cleared; comboText keeps its last value until the next combo.
void LevelUIManager::UIStopCombo() { comboVisible = false; }

void LevelUIManager::CreateDanTuiUI(engine::Vector3 pos, GamePlay::Container* container) {
  // One counter per shelf: a repeated event for the same container adds no second one.
  if (containerDanTuiViewDic.count(container) || !danTuiPanel) return;
  engine::Camera* cam = engine::Camera::main();
  // Under the shelf's plank (its bottom 0.7 below the shelf), clear of the goods on it and of the
  // row below: the ring is about 1.4 wide on the board.
  constexpr float kBelowShelf = 1.45f;
  // The offset is taken in board units before the projection: a shelf at y = 3 puts its counter at
  // the screen position of y = 1.55. Without a main camera the counter lands at zero.
  engine::Vector3 at =
      cam ? cam->WorldToScreenPoint(pos + engine::Vector3{0, -kBelowShelf, 0}) : engine::Vector3::zero();
  // The projected depth is dropped, since only x and y place the counter on the screen.
  at.z = 0;
  engine::Transform* root = dantuiRoot ? dantuiRoot->transform() : nullptr;
  engine::GameObject* view = engine::Instantiate(*danTuiPanel, at, engine::Quaternion::identity(), root);
  view->transform()->localScale = engine::Vector3{1.2f, 1.2f, 1};
  // Stored by container so that OnDanTuiGoodRemoved can find the counter when a good leaves that
  // shelf.
  if (auto* ctrl = view->GetComponent<DanTuiViewCtrl>()) containerDanTuiViewDic[container] = ctrl;
}

void LevelUIManager::ShowFailPanel() {
  if (failPanel) ShowUI(failPanel->gameObject(), true);
}

void LevelUIManager::OnTimeOut() {
  ShowUI(timeOutPanel.get(), true);
  ShowUI(upperPanel.get(), false);
}

void LevelUIManager::SetProgressUI(const std::string& text, float value) {
  SetProgressTextText(text);
  SetProgressSliderValue(value);
}

void LevelUIManager::SetProgressSliderValue(float v) {
  // The running tween must end first, or two would write progressSlider in turn. The new one
  // starts from the value reached so far: stopped at 0.4 on the way to 0.5, a call with 0.6 runs
  // from 0.4 to 0.6 in a fresh half second.
  progressTween_.Kill();
  progressTween_ = engine::DOVirtual::Float(progressSlider, v, PROGRESS_TIME, [this](float x) {
                     progressSlider = x;
                   }).SetTarget(this);
}

void LevelUIManager::PauseClick(bool isPause) {
  // The clock's pause flag and the panel change together, so both closing buttons must come
  // through here for time to run again.
  if (auto* tm = TimeManager::Instance()) tm->isPause = isPause;
  ShowUI(pausePanel.get(), isPause);
}

void LevelUIManager::OpenBuyPanel(BuyPanelBase* panel, std::shared_ptr<engine::Sprite> propSprite, int goldAmount,
                                  const std::string& desStr) {
  // The panel is shown before it is filled: the behaviour finds its labels and buttons when it
  // wakes, and a hidden panel has not woken it yet.
  ShowUI(propPanel.get(), true);
  panel->OnBuyPanelOpen(std::move(propSprite), goldAmount, desStr);
}

void LevelUIManager::PauseRestart() { RestartSpendingLife(); }

void LevelUIManager::RestartSpendingLife() {
  // With no life left this returns before the load and the charge. With one life, the level loads
  // and the count goes to 0. FailPanel's close button uses the same path.
  if (GetHealthPanel::OfferWhenNoLives(getHealthPanel ? getHealthPanel->gameObject() : nullptr)) return;
  if (auto* scenes = SceneLoad::TotalSceneManager::Instance()) scenes->LoadLevel();
  if (Player* p = Player::Instance()) p->AddHealth(-1);
}

// Leaving an unfinished level costs a life, from the pause panel and from FailPanel's home button
// alike. LoadMain, bound to the victory panel, takes none.
void LevelUIManager::PauseLoadMain() {
  if (auto* scenes = SceneLoad::TotalSceneManager::Instance()) scenes->LoadMain();
  if (Player* p = Player::Instance()) p->AddHealth(-1);
}

void LevelUIManager::LoadNextLevel() {
  // The next level needs a life in hand but this call spends none: 0 lives bring the offer, while
  // 3 lives stay 3.
  if (GetHealthPanel::OfferWhenNoLives(getHealthPanel ? getHealthPanel->gameObject() : nullptr)) return;
  if (auto* scenes = SceneLoad::TotalSceneManager::Instance()) scenes->LoadLevel();
}
void LevelUIManager::LoadMain() {
  if (auto* scenes = SceneLoad::TotalSceneManager::Instance()) scenes->LoadMain();
}

// The unlock panel comes before the victory panel, and this press leads from one to the other.
void LevelUIManager::ClickUnlockNewGood() {
  ShowUI(unlockNewGoodPanel.get(), false);
  ShowUI(victoryPanel.get(), true);
}

}  // namespace UI
