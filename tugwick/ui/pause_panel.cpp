/*
 * Connects the pause panel's buttons to the level. Closing and sharing go through IGamingUIManager
 * and restarting through GameController, each skipped when its instance is absent. The show and
 * close hooks switch the adverts along with the panel.
 */
#include "tugwick/ui/pause_panel.h"

#include "ads/sdk_listener.h"
#include "engine/scene/world.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"

namespace Tugwick::UI {

void PausePanel::Describe(engine::Fields<PausePanel>& f) {
  f.Field("backToMainBtn", &PausePanel::backToMainBtn)
      .Field("restartBtn", &PausePanel::restartBtn)
      .Field("continueBtn", &PausePanel::continueBtn)
      .Field("shareBtn", &PausePanel::shareBtn);
  f.Method("BackToMain", &PausePanel::BackToMain)
      .Method("Restart", &PausePanel::Restart)
      .Method("Close", &PausePanel::Close);
}

void PausePanel::Awake() {
  engine::Handle<PausePanel> self(this);
  if (backToMainBtn)
    backToMainBtn->onClick.AddListener([self] {
      if (self) self->BackToMain();
    });
  if (restartBtn)
    restartBtn->onClick.AddListener([self] {
      if (self) self->Restart();
    });
  if (continueBtn)
    continueBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });
  if (shareBtn)
    shareBtn->onClick.AddListener([] {
      // Needs nothing from the panel, so it captures no handle, unlike the other listeners.
      if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->OpenSharePanel(ShareIdea::Help, nullptr);
    });
}

// Leaves by loading the menu scene, without asking for the panel to be closed first.
void PausePanel::BackToMain() { engine::SceneManager::LoadScene("MainScene"); }

void PausePanel::Restart() {
  // The close is requested before the restart, and still happens when there is no game controller.
  Close();
  if (GameController* gc = GameController::Instance()) gc->Restart();
}

void PausePanel::Close() {
  if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->ClosePausePanel();
}

void PausePanel::OnShowStart() {
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void PausePanel::OnCloseEnd() { SDKExtension::SDKListener::CloseBanner(); }

}  // namespace Tugwick::UI
