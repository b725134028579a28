#include "startup/start_ads.h"

#include "engine/core/log.h"

namespace Startup {

void ShowBannerAndNative() { engine::Log::Info("start-up: a banner and a native ad asked for"); }

void CloseBanner() { engine::Log::Info("start-up: the banner closed"); }

}  // namespace Startup
