// The start-up's ad requests, all through the ad front object.
#pragma once

namespace Startup {

// Asks for a banner and a native ad.
void ShowBannerAndNative();
void CloseBanner();

}  // namespace Startup
