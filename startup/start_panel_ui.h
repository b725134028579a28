// The panel of the "Start" scene: the player picks one of the two games, and a loading screen
// with a progress bar shows while the chosen game's first scene loads.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/core/object.h"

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

  void LoadGSClick(const std::string& sceneName);
  void LoadTugwickClick(const std::string& sceneName);
  void PrivacyClick();
  void MoreGameClick() {}
  // Loads at once, without the loading screen.
  void LoadSceneClick(const std::string& sceneName);
  engine::Routine LoadScene(std::string nextSceneName);

  static void Describe(engine::Fields<StartPanelUI>& f);

 protected:
  void Start() override;

 private:
  static void Show(const engine::Handle<engine::GameObject>& go, bool on);
};

}  // namespace UI::Start

void RegisterStartupTypes();
