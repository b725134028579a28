/*
 * Runs the loading screen from the first frame of the bar to its hiding. Awake starts the slow
 * fill, Start launches the notice and Load side by side, and Load waits for the data, completes
 * the bar and deactivates the object, which in turn triggers the ad request in OnDisable.
 */
#include "goodssort/ui/loading.h"

#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_widgets.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/load_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/ui/panel_ads.h"
#include "resources/rights_notice.h"

namespace GamePlay {

void Loading::Awake() {
  if (!progress) return;
  progress->fillAmount = 0;
  // Kept in a member because Load may have to stop it early.
  fill_ = engine::DOFillAmount(progress.get(), 1, FILL_TIME);
}

void Loading::Start() {
  if (authorText) authorText->gameObject()->SetActive(false);
  StartCoroutine(ShowRightsNotice(authorText));
  StartCoroutine(Load());
}

void Loading::OnDisable() { SDKExtension::SDKListener::ShowBannerAndNative(); }

engine::Routine Loading::Load() {
  auto* lm = LoadManager::Instance();
  // A missing LoadManager counts as not loaded. When loading was done before, the wait is skipped
  // and the screen hides at once.
  if (!lm || !lm->isLoaded) {
    co_await engine::WaitUntil([] {
      auto* dm = PlatformSDK::DataManager::Instance();
      return dm && dm->isLoadFinished;
    });
    // The bar is seen to arrive rather than cut off.
    if (progress && progress->fillAmount < 1) {
      // The slow tween must end first, or two tweens would drive the same fillAmount. The new one
      // starts from the present fill, and the wait matches its 0.25 s.
      fill_.Kill();
      fill_ = engine::DOFillAmount(progress.get(), 1, FINISH_TIME);
      co_await engine::WaitForSeconds(FINISH_TIME);
    }
  }
  gameObject()->SetActive(false);
}

}  // namespace GamePlay
