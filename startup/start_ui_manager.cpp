/*
 * Waking shows the loading screen, but only for the instance that claims the singleton; a
 * coroutine then polls isLoaded, which StartLoadingUI sets.
 */
#include "startup/start_ui_manager.h"

#include "engine/scene/game_object.h"
#include "startup/start_ads.h"

namespace UI {

void StartUIMananger::Awake() {
  if (!ClaimSingleton()) return;
  if (loading) loading->SetActive(true);
}

void StartUIMananger::Start() { StartCoroutine(ShowAdsWhenLoadedIE()); }

engine::Routine StartUIMananger::ShowAdsWhenLoadedIE() {
  co_await engine::WaitUntil([this] { return isLoaded; });
  Startup::ShowBannerAndNative();
}

}  // namespace UI
