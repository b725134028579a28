/*
 * Sits between SDKListener, which forwards the games' ad requests here, and PlatformManager, which
 * passes them to the host. Requests to show a banner or a native ad first ask the remote switches;
 * closing, the rewarded video and the small banner do not. PlatformManager is looked up anew for
 * each request, and without one the request is dropped. The event holders go unused, so a caller
 * hears back only through the reward callback.
 */
#include "ads/platform_adapter.h"

#include "ads/platform_manager.h"
#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/scene/world_instance.h"
#include "resources/city_block_config.h"
#include "resources/driving_remote_game_config.h"

namespace PlatformSDK {

PlatformAdapter* PlatformAdapter::Instance() { return engine::WorldInstance<PlatformAdapter>::Get(); }

void PlatformAdapter::Init() { engine::WorldInstance<PlatformAdapter>::Set(this); }

bool PlatformAdapter::CanShowBanner() {
  const DrivingRemoteGameConfig* config = DrivingRemoteGameConfig::Instance();
  return config && !config->isAudit;
}

bool PlatformAdapter::CanShowNativeInter() const {
  if (nativeInterval_ || CityBlockConfig::IsCityBlock()) return false;
  const DrivingRemoteGameConfig* config = DrivingRemoteGameConfig::Instance();
  if (!config) return true;
  return config->canShowInter && !config->isAudit;
}

// A negative setting counts as no interval: -5 gives 0.
float PlatformAdapter::GetNativeInterval() {
  const DrivingRemoteGameConfig* config = DrivingRemoteGameConfig::Instance();
  return config ? std::max(0.0f, config->nativeInterval) : 0.0f;
}

void PlatformAdapter::ShowBanner(SDKExtension::EventHolderPtr) {
  if (!CanShowBanner()) return;
  if (PlatformManager* platform = PlatformManager::Instance()) platform->ShowBanner(true);
}

void PlatformAdapter::CloseBanner() {
  if (PlatformManager* platform = PlatformManager::Instance()) platform->ShowBanner(false);
}

void PlatformAdapter::ShowNative(SDKExtension::EventHolderPtr) {
  if (!CanShowNativeInter()) return;
  // The interval starts with the request, whatever becomes of the ad: with nativeInterval 30, a
  // request 10 seconds later is refused. Without a listener no interval runs, but the ad is still
  // requested.
  if (SDKExtension::SDKListener* listener = SDKExtension::SDKListener::Instance())
    nativeInterval_ = listener->StartCoroutine(WaitNativeInterval(GetNativeInterval()));
  if (PlatformManager* platform = PlatformManager::Instance()) platform->ShowNativeInterAd();
}

engine::Routine PlatformAdapter::WaitNativeInterval(float interval) {
  co_await engine::WaitForSecondsRealtime(interval);
}

void PlatformAdapter::ShowReward(SDKExtension::Callback reward, SDKExtension::EventHolderPtr) {
  PlatformManager* platform = PlatformManager::Instance();
  if (!platform) {
    engine::Log::Warning("PlatformAdapter: no PlatformManager; the rewarded video is not shown");
    return;
  }
  // May run before ShowVideo returns, as it does where there is no host.
  platform->ShowVideo([reward = std::move(reward)](bool isCompleted, bool) {
    engine::Log::Info("准备发放奖励,是否可以发放:{}", isCompleted);
    if (!isCompleted) return;
    engine::Log::Info("发放奖励,奖励是否为空:{}", !reward);
    if (reward) reward();
  });
}

void PlatformAdapter::ShowSmallBanner() {
  if (PlatformManager* platform = PlatformManager::Instance()) platform->ShowSmallBanner();
}

}  // namespace PlatformSDK
