// A two-state button: its picture shows the state, a click switches it. SetOn / SetOff on the
// state already held do nothing (no callback); Switch always tells onSwitch the new state.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Sprite;
template <class T>
class Fields;
}  // namespace engine

namespace GameExtension {

class OnOffBtn : public engine::Component {
 public:
  engine::Handle<engine::Button> Button;  // its own button, found when created
  engine::Handle<engine::Image> target;   // shows the state
  std::shared_ptr<engine::Sprite> offSprite;
  std::shared_ptr<engine::Sprite> onSprite;
  bool isON = false;  // set in the scene
  std::function<void()> onSetOn;
  std::function<void()> onSetOff;
  std::function<void(bool)> onSwitch;

  bool IsOn() const { return isON; }
  void Switch();
  void SetOn();
  void SetOff();

  static void Describe(engine::Fields<OnOffBtn>& f);

 protected:
  void Awake() override;

 private:
  void Show();
};

}  // namespace GameExtension
