// A panel that asks a yes/no question. A tap on either button runs its callback once (it is
// cleared before it runs, so a callback may ask the next question) and closes the panel.
#pragma once

#include <functional>
#include <string>

#include "framework/ui_panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace GameExtension {

class YesOrNoPanel : public UIPanel {
 public:
  // The first one created in the current world.
  static YesOrNoPanel* instance();

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Button> yesBtn;
  engine::Handle<engine::Button> noBtn;
  std::function<void()> onYes;
  std::function<void()> onNo;

  void Show(const std::string& _title, std::function<void()> onYes, std::function<void()> onNo);

  static void Describe(engine::Fields<YesOrNoPanel>& f);

 protected:
  void Awake() override;

 private:
  void Answer(std::function<void()>& callback);
};

}  // namespace GameExtension
