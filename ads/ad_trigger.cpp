/*
 * The Start of either component launches a coroutine that waits and then sends its requests
 * through SDKListener.
 */
#include "ads/ad_trigger.h"

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"

namespace AD {

void ADTrigger::Start() { StartCoroutine(ShowWhenLoadedIE()); }

engine::Routine ADTrigger::ShowWhenLoadedIE() {
  // An unset loadingBar counts as gone, so the wait also ends without one.
  auto loaded = engine::WaitUntil([this] { return !loadingBar || !loadingBar->activeInHierarchy(); });
  co_await loaded;
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void ADTrigger::OnDestroy() { SDKExtension::SDKListener::CloseBanner(); }

}  // namespace AD

void Banner::Start() { StartCoroutine(ShowIE()); }

engine::Routine Banner::ShowIE() {
  co_await engine::WaitForSeconds(SHOW_DELAY);
  SDKExtension::SDKListener::ShowBanner();
}
