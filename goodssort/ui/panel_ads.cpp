/*
 * Ties closing the banner to the active scene's name, compared exactly and read anew at each call.
 */
#include "goodssort/ui/panel_ads.h"

#include "ads/sdk_listener.h"
#include "engine/scene/world.h"

namespace UI {

bool InLevelScene() { return engine::SceneManager::GetActiveScene().name == "Level"; }

void CloseBannerInLevel() {
  if (InLevelScene()) SDKExtension::SDKListener::CloseBanner();
}

}  // namespace UI
