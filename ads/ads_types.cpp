#include "ads/ads_types.h"

#include "ads/sdk_listener.h"
#include "engine/scene/fields.h"

namespace SDKExtension {

void RegisterAdsTypes() { engine::Register<SDKListener>("SDKListener"); }

}  // namespace SDKExtension
