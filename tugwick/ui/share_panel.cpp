/*
 * Fills a panel with one of two prepared picture and text pairs and closes it from either button.
 * Awake attaches the click listeners, SetShareIdea chooses the pair, and Close hands the panel to
 * the UI manager.
 */
#include "tugwick/ui/share_panel.h"

#include "engine/scene/game_object.h"
#include "framework/ui_manager.h"

namespace Tugwick::UI {

void SharePanel::Describe(engine::Fields<SharePanel>& f) {
  f.Field("continueBtn", &SharePanel::continueBtn)
      .Field("shareBtn", &SharePanel::shareBtn)
      .Field("help", &SharePanel::help)
      .Field("brag", &SharePanel::brag)
      .Field("ideaText", &SharePanel::ideaText)
      .Field("helpText", &SharePanel::helpText)
      .Field("bragText", &SharePanel::bragText);
}

void SharePanel::Awake() {
  engine::Handle<SharePanel> self(this);
  if (continueBtn)
    continueBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });
  if (shareBtn)
    shareBtn->onClick.AddListener([self] {
      if (self) self->Share();
    });
}

void SharePanel::SetShareIdea(ShareIdea shareIdea) {
  // Pointers to the members avoid copying before the idea is known to be valid; an idea outside
  // the two cases returns with the picture and text on screen unchanged.
  const std::shared_ptr<engine::Sprite>* picture = nullptr;
  const std::string* text = nullptr;
  switch (shareIdea) {
    case ShareIdea::Help:
      picture = &help;
      text = &helpText;
      break;
    case ShareIdea::Brag:
      picture = &brag;
      text = &bragText;
      break;
    default:
      return;
  }
  if (shareBtn)
    if (auto* image = shareBtn->gameObject()->GetComponent<engine::Image>()) image->sprite = *picture;
  if (ideaText) ideaText->text = *text;
}

void SharePanel::Close() {
  if (auto* ui = GameExtension::UIManager::Instance()) ui->ClosePanel(this, 0.25f);
}

void SharePanel::Share() { Close(); }

}  // namespace Tugwick::UI
