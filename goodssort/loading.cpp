/*
 * Runs a cover screen that hides itself once the tables are in. Start shows the notice and
 * launches Load, while Update moves the bar by elapsed time alone, so the bar says nothing about
 * the actual loading.
 */
#include "goodssort/loading.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "goodssort/audio_manager.h"
#include "goodssort/data_manager.h"
#include "goodssort/good_manager.h"
#include "goodssort/player.h"
#include "goodssort/time_manager.h"
#include "goodssort/load_manager.h"

namespace GamePlay {

void Loading::Awake() {
  progress = 0;
  elapsed_ = 0;
}

void Loading::Update() {
  elapsed_ += engine::Time::deltaTime();
  // After 1.5 s the bar stands at 0.5; from 3 s on it stays at 1, loaded or not.
  progress = std::min(1.0f, elapsed_ / 3.0f);
}

void Loading::Start() {
  // Without remote switches (no audit mode here) the notice is shown at once.
  authorText = rightsNotice;
  authorShown = true;
  StartCoroutine(Load());
}

engine::Routine Loading::Load() {
  auto* lm = LoadManager::Instance();
  if (!lm || !lm->isLoaded)
    co_await engine::WaitUntil([] {
      // Looked up again on each check, since the data manager may not exist when the wait begins.
      auto* dm = PlatformSDK::DataManager::Instance();
      return dm && dm->isLoadFinished;
    });
  gameObject()->SetActive(false);
}

}  // namespace GamePlay
