// The panel of the "Start" scene: the player picks one of the two games, and a loading screen
// with a progress bar shows while the chosen game's first scene loads in the background. In
// audit mode (remote switches) only the Goods Sort game is offered. The privacy button opens the
// host's agreement view; without a host (the desktop) it opens the app's own privacy panel.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace GameExtension {
class UIPanel;
}

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
template <class T>
class Fields;
}  // namespace engine

namespace UI::Start {

class StartPanelUI : public engine::Component {
 public:
  engine::Handle<engine::Button> tugwickBtn, goodsSortBtn, privacyBtn, moreGameBtn;
  engine::Handle<engine::GameObject> eventSystem;  // switched off while a scene loads
  engine::Handle<engine::GameObject> loading;      // the loading screen
  engine::Handle<engine::Slider> slider;           // load progress, 0 to 1
  engine::Handle<engine::Image> loadingBG;
  std::shared_ptr<engine::Sprite> gsBG;
  engine::Handle<engine::GameObject> character, slogan, totalText, gsImg, tugwickImg;
  engine::Handle<GameExtension::UIPanel> privacyPanel;  // the app's privacy text, where no host shows one

  void LoadGSClick(const std::string& sceneName);
  void LoadTugwickClick(const std::string& sceneName);
  void PrivacyClick();
  void MoreGameClick() {}
  // Loads at once, without the loading screen.
  void LoadSceneClick(const std::string& sceneName);
  engine::Routine LoadScene(std::string nextSceneName);
  void LoadTest() { StartCoroutine(LoadScene("TestEmpty")); }
  void LoadTest2() { StartCoroutine(LoadScene("TestEmpty2")); }

  static void Describe(engine::Fields<StartPanelUI>& f);

  // The one-line notice over the panel while progress cannot be saved (the store runs in memory:
  // in use by another copy, unusable, or a write failed); empty while it is saved.
  static constexpr const char* SAVING_NOTICE = "SavingNotice";
  static std::string SavingNoticeText();

 protected:
  void Start() override;

 private:
  static void Show(const engine::Handle<engine::GameObject>& go, bool on);
  void ShowSavingNotice();
  engine::Routine ShowSavingNoticeIE();
  engine::Routine HideTugwickInAuditIE();
};

}  // namespace UI::Start
