#include "tugwick/sdk_init.h"

#include "tugwick/ad_calls.h"

namespace Tugwick {

void SDKInit::Awake() { Ads::Init(); }

}  // namespace Tugwick
