/*
 * Runs the loading screen: Start launches the bar, the notice and HideIE side by side, and HideIE
 * then hides the screen, marks the start UI as loaded and requests the ads.
 */
#include "startup/start_loading_ui.h"

#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_widgets.h"
#include "engine/ui/ui.h"
#include "resources/rights_notice.h"
#include "startup/start_ui_manager.h"

void StartLoadingUI::Start() {
  // The fill is still running when the screen goes at 1.5 s.
  if (progress) engine::DOValue(progress.get(), 1.0f, FILL_SECONDS);
  StartCoroutine(ShowRightsNotice(authorText));
  StartCoroutine(HideIE());
}

engine::Routine StartLoadingUI::HideIE() {
  co_await engine::WaitForSeconds(SHOW_SECONDS);
  gameObject()->SetActive(false);
  engine::Log::Info("StartLoading Disabled");
  if (auto* ui = UI::StartUIMananger::Instance()) ui->isLoaded = true;
  SDKExtension::SDKListener::ShowBannerAndNative();
}
