// The share panel: asks for help or invites to brag, depending on its idea. There is no sharing
// service; both buttons close the panel.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"
#include "tugwick/level/gaming_ui_manager.h"

namespace Tugwick::UI {

class SharePanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Button> continueBtn, shareBtn;
  std::shared_ptr<engine::Sprite> help, brag;  // the share button's picture per idea
  engine::Handle<engine::Text> ideaText;       // says what sharing would do
  std::string helpText, bragText;

  void SetShareIdea(ShareIdea shareIdea);
  void Close();
  void Share();

  static void Describe(engine::Fields<SharePanel>& f);

 protected:
  void Awake() override;
};

}  // namespace Tugwick::UI
