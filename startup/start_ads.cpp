/*
 * Passes each request straight on to SDKListener, the banner before the native ad.
 */
#include "startup/start_ads.h"

#include "ads/sdk_listener.h"

namespace Startup {

void ShowBannerAndNative() {
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void CloseBanner() { SDKExtension::SDKListener::CloseBanner(); }

}  // namespace Startup
