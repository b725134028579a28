/*
 * Runs the start panel: it wires the buttons, and a press on a game prepares the look of that game
 * and loads its scene behind a progress bar. Start also launches two routines, one that warns when
 * progress cannot be saved and one that hides a button in audit mode. Both game clicks end in
 * LoadScene, which turns input off and then follows the load frame by frame. Widgets are
 * registered in Describe, and the code checks them before use, so a scene may leave them unset.
 */
#include "startup/start_panel_ui.h"

#include "ads/platform_manager.h"
#include "ads/sdk_listener.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "engine/ui/ui.h"
#include "framework/pref_data.h"
#include "framework/ui_manager.h"
#include "resources/driving_remote_game_config.h"
#include "startup/assets_manager.h"

namespace UI::Start {

using namespace engine;

void StartPanelUI::Describe(Fields<StartPanelUI>& f) {
  // The strings are the names the members are known by outside the code, so renaming a member must
  // leave its string alone.
  f.Field("tugwickBtn", &StartPanelUI::tugwickBtn)
      .Field("goodsSortBtn", &StartPanelUI::goodsSortBtn)
      .Field("privacyBtn", &StartPanelUI::privacyBtn)
      .Field("moreGameBtn", &StartPanelUI::moreGameBtn)
      .Field("eventSystem", &StartPanelUI::eventSystem)
      .Field("loading", &StartPanelUI::loading)
      .Field("slider", &StartPanelUI::slider)
      .Field("loadingBG", &StartPanelUI::loadingBG)
      .Field("gsBG", &StartPanelUI::gsBG)
      .Field("character", &StartPanelUI::character)
      .Field("slogan", &StartPanelUI::slogan)
      .Field("totalText", &StartPanelUI::totalText)
      .Field("gsImg", &StartPanelUI::gsImg)
      .Field("tugwickImg", &StartPanelUI::tugwickImg)
      .Field("privacyPanel", &StartPanelUI::privacyPanel);
  f.Method("LoadGSClick", &StartPanelUI::LoadGSClick)
      .Method("LoadTugwickClick", &StartPanelUI::LoadTugwickClick)
      .Method("PrivacyClick", &StartPanelUI::PrivacyClick)
      .Method("MoreGameClick", &StartPanelUI::MoreGameClick)
      .Method("LoadSceneClick", &StartPanelUI::LoadSceneClick)
      .Method("LoadTest", &StartPanelUI::LoadTest)
      .Method("LoadTest2", &StartPanelUI::LoadTest2);
}

// An unset or vanished object is skipped, which lets callers pass optional parts without a check.
void StartPanelUI::Show(const Handle<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void StartPanelUI::Start() {
  Time::SetTargetFrameRate(60);
  // The listeners capture a bare `this`, so no button may be pressed after the panel is gone.
  if (tugwickBtn) tugwickBtn->onClick.AddListener([this] { LoadTugwickClick("MainScene"); });
  if (goodsSortBtn) goodsSortBtn->onClick.AddListener([this] { LoadGSClick("Main"); });
  if (privacyBtn) privacyBtn->onClick.AddListener([this] { PrivacyClick(); });
  if (moreGameBtn) moreGameBtn->onClick.AddListener([this] { MoreGameClick(); });
  StartCoroutine(ShowSavingNoticeIE());
  StartCoroutine(HideTugwickInAuditIE());
}

engine::Routine StartPanelUI::ShowSavingNoticeIE() {
  co_await engine::WaitForSceneDrawn();  // the first frame does not wait for the preference store to open
  ShowSavingNotice();
}

std::string StartPanelUI::SavingNoticeText() {
  using GameExtension::SavingFallback;
  // With no default label a compiler can warn when SavingFallback gains a value. The return after
  // the switch gives a value outside the list no notice.
  switch (GameExtension::CurrentSavingFallback()) {
    case SavingFallback::None:
      return "";
    case SavingFallback::InUse:
      return "进度无法保存：存档正被另一个游戏窗口使用";
    case SavingFallback::Unusable:
      return "进度无法保存：存档无法读写";
    case SavingFallback::WriteFailed:
      return "进度无法保存：磁盘已满或无法写入";
  }
  return "";
}

void StartPanelUI::ShowSavingNotice() {
  std::string text = SavingNoticeText();
  // Empty text stands for working storage, and then no objects are created.
  if (text.empty()) return;
  // A strip along the top of the panel; it takes no presses and goes with the scene.
  GameObject* strip = GameObject::Create(SAVING_NOTICE, transform(), TransformKind::Rect);
  auto* rect = strip->GetComponent<RectTransform>();
  // The anchors span the full top edge, so the width in sizeDelta is relative and the height
  // absolute: in a panel 1080 wide the strip is 1080 - 60 = 1020 wide and 96 high. With the pivot
  // on its top edge, the offset of -24 places it from 24 to 120 below the panel's top.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {0, -24};
  rect->sizeDelta = {-60, 96};
  auto* shade = strip->AddComponent<Image>();
  shade->color = Color(0.55f, 0.1f, 0.08f, 0.9f);
  shade->raycastTarget = false;
  GameObject* label = GameObject::Create("Text", strip->transform(), TransformKind::Rect);
  auto* labelRect = label->GetComponent<RectTransform>();
  // Stretched over the strip and 40 narrower, so a strip of 1020 leaves 980 for the text.
  labelRect->anchorMin = {0, 0};
  labelRect->anchorMax = {1, 1};
  labelRect->sizeDelta = {-40, 0};
  auto* t = label->AddComponent<Text>();
  t->text = text;
  t->fontSize = 40;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::white();
  t->raycastTarget = false;
}

engine::Routine StartPanelUI::HideTugwickInAuditIE() {
  co_await engine::WaitForInstance<DrivingRemoteGameConfig>();
  // The button stays visible until the switches arrive, and it is tested only after the wait
  // because it may be gone by then.
  if (DrivingRemoteGameConfig::Instance()->isAudit && tugwickBtn) tugwickBtn->gameObject()->SetActive(false);
}

void StartPanelUI::LoadGSClick(const std::string& sceneName) {
  if (PlatformManager::Instance()) SDKExtension::SDKListener::CloseBanner();
  // This must be a reference: the assignment below writes the global setting, and a copy would
  // change nothing. A pipeline that is already set is kept.
  auto& pipeline = GraphicsSettings::renderPipelineAsset();
  if (!pipeline)
    if (auto* assets = UI::AssetsManagement::AssetsManager::Instance()) pipeline = assets->goodsSortPipeline;
  if (loadingBG && gsBG) loadingBG->sprite = gsBG;
  Show(character, false);
  Show(totalText, false);
  Show(slogan, false);
  Show(gsImg, true);
  StartCoroutine(LoadScene(sceneName));
}

// Clearing the pipeline here also makes the next LoadGSClick install goodsSortPipeline again,
// since that one only fills an empty setting.
void StartPanelUI::LoadTugwickClick(const std::string& sceneName) {
  if (PlatformManager::Instance()) SDKExtension::SDKListener::CloseBanner();
  // The hook game draws with the engine's own defaults.
  GraphicsSettings::renderPipelineAsset() = nullptr;
  Show(slogan, false);
  Show(tugwickImg, true);
  Show(totalText, false);
  StartCoroutine(LoadScene(sceneName));
}

void StartPanelUI::PrivacyClick() {
  // With a host the local panel is not opened, even if there is no platform object to show the
  // host's view.
  if (PlatformManager::HasHost()) {
    if (auto* platform = PlatformManager::Instance()) platform->ShowAgreeView();
    return;
  }
  if (auto* panels = GameExtension::UIManager::Instance(); panels && privacyPanel)
    panels->OpenPanel(privacyPanel.get(), 0.25f);
}

// Switches at once and leaves the banner, the render pipeline and the input as they are.
void StartPanelUI::LoadSceneClick(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }

// The name is taken by value because the routine outlives the click that passed it.
Routine StartPanelUI::LoadScene(std::string nextSceneName) {
  // Input goes off first, so a second press starts no second load.
  Show(eventSystem, false);
  auto op = SceneManager::LoadSceneAsync(nextSceneName);
  Show(loading, true);
  while (!op->isDone) {
    if (slider) slider->SetValue(op->progress);
    // Giving up the frame inside the loop is what lets the load advance; without it the loop would
    // spin on the same values.
    co_await NextFrame();
  }
  co_await NextFrame();
}

}  // namespace UI::Start
