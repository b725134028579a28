/*
 * Binds component classes to the text names that data files use for them, so a string here must
 * match those files.
 */
#include "ads/ads_types.h"

#include "ads/ad_trigger.h"
#include "ads/level_ad_manager.h"
#include "ads/sdk_listener.h"
#include "engine/scene/fields.h"

namespace SDKExtension {

void RegisterAdsTypes() {
  engine::Register<SDKListener>("SDKListener");
  engine::Register<PlatformSDK::LevelADManager>("PlatformSDK.LevelADManager");
  engine::Register<AD::ADTrigger>("AD.ADTrigger");
  engine::Register<Banner>("Banner");
}

}  // namespace SDKExtension
