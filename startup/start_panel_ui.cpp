#include "startup/start_panel_ui.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/ui/ui.h"
#include "engine/scene/world.h"
#include "startup/home_btn.h"

namespace UI::Start {

using namespace engine;

void StartPanelUI::Describe(Fields<StartPanelUI>& f) {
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
      .Field("tugwickImg", &StartPanelUI::tugwickImg);
  f.Method("LoadGSClick", &StartPanelUI::LoadGSClick)
      .Method("LoadTugwickClick", &StartPanelUI::LoadTugwickClick)
      .Method("PrivacyClick", &StartPanelUI::PrivacyClick)
      .Method("MoreGameClick", &StartPanelUI::MoreGameClick)
      .Method("LoadSceneClick", &StartPanelUI::LoadSceneClick);
}

void StartPanelUI::Show(const Handle<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void StartPanelUI::Start() {
  Time::SetTargetFrameRate(60);
  if (tugwickBtn) tugwickBtn->onClick.AddListener([this] { LoadTugwickClick("MainScene"); });
  if (goodsSortBtn) goodsSortBtn->onClick.AddListener([this] { LoadGSClick("Main"); });
  if (privacyBtn) privacyBtn->onClick.AddListener([this] { PrivacyClick(); });
  if (moreGameBtn) moreGameBtn->onClick.AddListener([this] { MoreGameClick(); });
}

void StartPanelUI::LoadGSClick(const std::string& sceneName) {
  if (loadingBG && gsBG) loadingBG->sprite = gsBG;
  Show(character, false);
  Show(totalText, false);
  Show(slogan, false);
  Show(gsImg, true);
  StartCoroutine(LoadScene(sceneName));
}

void StartPanelUI::LoadTugwickClick(const std::string& sceneName) {
  Show(slogan, false);
  Show(tugwickImg, true);
  Show(totalText, false);
  StartCoroutine(LoadScene(sceneName));
}

// The agreement view belongs to the phone's host; a desktop build has none to show.
void StartPanelUI::PrivacyClick() { Log::Info("the privacy agreement view is shown by the phone's host"); }

void StartPanelUI::LoadSceneClick(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }

Routine StartPanelUI::LoadScene(std::string nextSceneName) {
  // Input goes off first, so a second press starts no second load.
  Show(eventSystem, false);
  auto op = SceneManager::LoadSceneAsync(nextSceneName);
  Show(loading, true);
  while (!op->isDone) {
    if (slider) slider->SetValue(op->progress);
    co_await NextFrame();
  }
  co_await NextFrame();
}

}  // namespace UI::Start

void RegisterStartupTypes() {
  engine::Register<UI::Start::StartPanelUI>("StartPanelUI");
  RegisterHomeBtn();
}
