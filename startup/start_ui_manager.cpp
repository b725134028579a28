#include "startup/start_ui_manager.h"

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"

namespace UI {

void StartUIMananger::Awake() {
  if (!ClaimSingleton()) return;
  if (loading) loading->SetActive(true);
}

void StartUIMananger::Start() { StartCoroutine(ShowAdsWhenLoadedIE()); }

engine::Routine StartUIMananger::ShowAdsWhenLoadedIE() {
  co_await engine::WaitUntil([this] { return isLoaded; });
  SDKExtension::SDKListener::ShowBannerAndNative();
}

}  // namespace UI
