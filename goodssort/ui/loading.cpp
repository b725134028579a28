#include "goodssort/ui/loading.h"

#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "goodssort/audio_manager.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/load_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/time_manager.h"
#include "resources/app_settings.h"
#include "resources/driving_remote_game_config.h"

namespace GamePlay {

void Loading::Awake() {
  progress = 0;
  elapsed_ = 0;
}

void Loading::Update() {
  elapsed_ += engine::Time::deltaTime();
  progress = std::min(1.0f, elapsed_ / 3.0f);
}

void Loading::Start() {
  StartCoroutine(NoticeIE());
  StartCoroutine(Load());
}

// The rights-holder notice once the remote switches are in; audit mode leaves the text as it is.
engine::Routine Loading::NoticeIE() {
  co_await engine::WaitUntil([] { return DrivingRemoteGameConfig::Instance() != nullptr; });
  if (!DrivingRemoteGameConfig::Instance()->isAudit) authorText = AppSettings::Current().rightsNotice;
  authorShown = true;
}

void Loading::OnDisable() {
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

engine::Routine Loading::Load() {
  auto* lm = LoadManager::Instance();
  if (!lm || !lm->isLoaded)
    co_await engine::WaitUntil([] {
      auto* dm = PlatformSDK::DataManager::Instance();
      return dm && dm->isLoadFinished;
    });
  gameObject()->SetActive(false);
}

}  // namespace GamePlay
