#include "goodssort/ui/level_ui_manager.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/u_event_handler.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/time_manager.h"
#include "goodssort/total_scene_manager.h"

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
      .Field("frozenEffect", &LevelUIManager::frozenEffect)
      .Field("hint", &LevelUIManager::hint)
      .Field("pauseButton", &LevelUIManager::pauseButton)
      .Field("canvas1920", &LevelUIManager::canvas1920)
      .Field("canvas720", &LevelUIManager::canvas720)
      .Field("progressStar", &LevelUIManager::progressStar)
      .Field("dantuiRoot", &LevelUIManager::dantuiRoot)
      .Field("bottomPanel", &LevelUIManager::bottomPanel);
  f.Method("ClickPause", &LevelUIManager::ClickPause)
      .Method("ClosePausePanel", &LevelUIManager::ClosePausePanel)
      .Method("PauseRestart", &LevelUIManager::PauseRestart)
      .Method("PauseLoadMain", &LevelUIManager::PauseLoadMain)
      .Method("LoadNextLevel", &LevelUIManager::LoadNextLevel)
      .Method("LoadMain", &LevelUIManager::LoadMain)
      .Method("ClickUnlockNewGood", &LevelUIManager::ClickUnlockNewGood);
}

void LevelUIManager::Awake() { ClaimSingleton(); }

void LevelUIManager::OnEnable() {
  UEventHandler::FrozenTime().Add(this, &LevelUIManager::ShowFrozenUI);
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
  if (auto* tm = TimeManager::Instance(); tm && tm->levelTimer) tm->StopCoroutine(tm->levelTimer);
}

void LevelUIManager::Start() {
  StartCoroutine(StartLevelTimeIE());
  if (auto* tm = TimeManager::Instance()) tm->StartCalculateRestartTime();
  StartCoroutine(LoadErrorIE());
}

engine::Routine LevelUIManager::StartLevelTimeIE() {
  co_await engine::WaitUntil(
      [] { return Level::LevelManager::Instance() && Level::LevelManager::Instance()->isInitData; });
  if (auto* tm = TimeManager::Instance()) tm->StartCalculateLevelTime();
}

engine::Routine LevelUIManager::LoadErrorIE() {
  // The tables could not be read: say so instead of waiting for a level that never comes.
  co_await engine::WaitUntil([] {
    auto* dm = PlatformSDK::DataManager::Instance();
    return !dm || dm->isLoadFinished || !dm->loadError.empty();
  });
  auto* dm = PlatformSDK::DataManager::Instance();
  if (dm && !dm->loadError.empty()) {
    hintText = dm->loadError;
    hintVisible = true;
    ShowUI(hint.get(), true);
  }
}

void LevelUIManager::ShowUI(engine::GameObject* ui, bool active) {
  if (ui) ui->SetActive(active);
}

void LevelUIManager::ShowHint(const std::string& content) { StartCoroutine(ShowHintIE(content)); }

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
  engine::Handle<engine::GameObject> h = ui;
  ShowUI(ui, true);
  co_await engine::WaitForSeconds(time);
  ShowUI(h.get(), false);
}

void LevelUIManager::ShowFrozenUI(float time) { ShowUIAndClose(frozenEffect.get(), time); }
void LevelUIManager::CloseFrozen() { ShowUI(frozenEffect.get(), false); }

void LevelUIManager::HandleLevelPass() {
  ShowUI(upperPanel.get(), false);
  ShowUI(hintPanel.get(), false);
}

void LevelUIManager::UIStartCombo(int combo) {
  comboText = "连击 x " + std::to_string(combo);
  comboVisible = true;
}
void LevelUIManager::UIStopCombo() { comboVisible = false; }

void LevelUIManager::CreateDanTuiUI(engine::Vector3 pos, GamePlay::Container* container) {
  if (containerDanTuiViewDic.count(container)) return;
  engine::Transform* root = dantuiRoot ? dantuiRoot->transform() : nullptr;
  engine::GameObject* view = engine::GameObject::Create("DanTuiView", root, engine::TransformKind::Rect);
  auto* rt = static_cast<engine::RectTransform*>(view->transform());
  // A badge over the shelf's wall: the root fills the canvas, so canvas units from its bottom left.
  rt->anchorMin = rt->anchorMax = engine::Vector2{0, 0};
  rt->sizeDelta = {120, 72};
  engine::Canvas* canvas = root ? root->GetComponentInParent<engine::Canvas>() : nullptr;
  float scale = canvas ? canvas->scaleFactor() : 1;
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vector3 s = cam->WorldToScreenPoint(pos + engine::Vector3{0, 1.45f, 0});
    rt->anchoredPosition = {s.x / scale, s.y / scale};
  }
  auto* back = view->AddComponent<engine::Image>();
  back->color = engine::Color{0.16f, 0.42f, 0.75f, 0.92f};
  back->raycastTarget = false;
  engine::GameObject* text = engine::GameObject::Create("Count", view->transform(), engine::TransformKind::Rect);
  static_cast<engine::RectTransform*>(text->transform())->Stretch();
  auto* label = text->AddComponent<engine::Text>();
  label->fontSize = 44;
  label->bold = true;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  auto* ctrl = view->AddComponent<DanTuiViewCtrl>();
  ctrl->label = label;
  containerDanTuiViewDic[container] = ctrl;
}

void LevelUIManager::ShowFailPanel() { ShowUI(failPanel.get(), true); }

void LevelUIManager::OnTimeOut() {
  ShowUI(timeOutPanel.get(), true);
  ShowUI(upperPanel.get(), false);
}

void LevelUIManager::SetProgressUI(const std::string& text, float value) {
  SetProgressTextText(text);
  SetProgressSliderValue(value);
}

void LevelUIManager::PauseClick(bool isPause) {
  if (auto* tm = TimeManager::Instance()) tm->isPause = isPause;
  ShowUI(pausePanel.get(), isPause);
}

void LevelUIManager::PauseRestart() {
  SceneLoad::TotalSceneManager::Instance()->LoadLevel();
  Player::Instance()->AddHealth(-1);
}

void LevelUIManager::PauseLoadMain() {
  SceneLoad::TotalSceneManager::Instance()->LoadMain();
  Player::Instance()->AddHealth(-1);
}

void LevelUIManager::LoadNextLevel() { SceneLoad::TotalSceneManager::Instance()->LoadLevel(); }
void LevelUIManager::LoadMain() { SceneLoad::TotalSceneManager::Instance()->LoadMain(); }

void LevelUIManager::ClickUnlockNewGood() {
  ShowUI(unlockNewGoodPanel.get(), false);
  ShowUI(victoryPanel.get(), true);
}

}  // namespace UI
