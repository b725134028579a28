/*
 * Carries ad and account requests to the host and takes the host's answers back. Outgoing calls
 * pass through CallHost, which drops them without a host or, for most ad calls, until
 * AdInitCallBack has set adInitState. Two pieces of state tie the calls together: bannerShown
 * spares repeated banner requests, and videoAnswersDue_ matches video answers to the stored
 * callback. The remote switches are read afresh at each decision, so a value that arrives late
 * takes effect from the next call on.
 */
#include "ads/platform_manager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "ads/platform_adapter.h"
#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/host.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_instance.h"
#include "framework/pref_data.h"
#include "resources/city_block_config.h"
#include "resources/driving_remote_game_config.h"

// The strings are the names by which the methods are found at run time, so renaming one here
// breaks its caller without a compile error.
void PlatformManager::Describe(engine::Fields<PlatformManager>& f) {
  f.Method("AdInitCallBack", &PlatformManager::AdInitCallBack)
      .Method("VideoSuccessCallBack", &PlatformManager::VideoSuccessCallBack)
      .Method("VideoFailCallBack", &PlatformManager::VideoFailCallBack)
      .Method("GetDelayTime", &PlatformManager::GetDelayTime)
      .Method("GetScale", &PlatformManager::GetScale)
      .Method("ShowNativeExpressAd", &PlatformManager::ShowNativeExpressAd)
      .Method("CloseNativeExpressAd", &PlatformManager::CloseNativeExpressAd)
      .Method("ShowScenodNativeInterAd", &PlatformManager::ShowScenodNativeInterAd)
      .Method("HideSmallBanner", &PlatformManager::HideSmallBanner)
      .Method("ShowTemplateBanner", &PlatformManager::ShowTemplateBanner)
      .Method("HideTemplateBanner", &PlatformManager::HideTemplateBanner)
      .Method("ShowTemplateInter", &PlatformManager::ShowTemplateInter)
      .Method("HideTemplateInter", &PlatformManager::HideTemplateInter)
      .Method("ShowCover", &PlatformManager::ShowCover)
      .Method("showVideoShare", &PlatformManager::showVideoShare)
      .Method("startCheckGotMoneyUI", &PlatformManager::startCheckGotMoneyUI)
      .Method("CheckShowFirstVideoShare", &PlatformManager::CheckShowFirstVideoShare)
      .Method("loadRemoteGameConfig", &PlatformManager::loadRemoteGameConfig);
}

bool PlatformManager::HasHost() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

template <class... A>
void PlatformManager::CallHost(bool needsAdSdk, const std::string& method, const A&... args) {
  // Dropped calls are neither queued nor reported, so a method that keeps state about the host
  // must make the same checks before changing it, as ShowBanner does.
  if (!HasHost() || (needsAdSdk && !adInitState)) return;
  engine::HostBridge::Call(method, args...);
}

void PlatformManager::GameSetup() {
  engine::DontDestroyOnLoad(gameObject());
  _noAds = false;
  loadRemoteGameConfig();
  GameStartInit();
}

void PlatformManager::GameStartInit() {
  // Runs PlatformAdapter::Init before returning, through SDKListener::InitAD. If this world
  // already has a listener, the new adapter is discarded and the earlier player stays.
  SDKExtension::SDKListener::Init(std::make_shared<PlatformSDK::PlatformAdapter>());
  adInitState = false;
  StartCoroutine(TellFirstStart());
  gotMoneyUICountTimer = 30;
  _currentActivity = HasHost() ? engine::World::Current().System<engine::HostBridge>().peer().name() : "";
  engine::Log::Info("_currentActivity ======================{}", _currentActivity.empty() ? "null" : _currentActivity);
}

engine::Routine PlatformManager::TellFirstStart() {
  co_await engine::WaitForSceneDrawn();
  GameExtension::PrefInt newSharePlayer("newSharePlayer", 0);
  // Read before the write below: with nothing stored the default 0 gives true, and the 1 stored
  // next makes it false on later starts.
  IsCheckFirstShare = newSharePlayer.LoadValue() == 0;
  newSharePlayer.SetValue(1);
}

// Until the switches are there DrivingRemoteGameConfig::Instance() may be null, so its readers
// each choose their own default for that case.
void PlatformManager::loadRemoteGameConfig() {
  DrivingRemoteGameConfig::LoadConfig();
  CityBlockConfig::LoadConfig();
}

void PlatformManager::LoginGame() { CallHost(false, "doLogin"); }

void PlatformManager::ShowAgreeView() { CallHost(false, "showAgreedmentView"); }

// ---- rewarded video ----

void PlatformManager::ShowVideo(OnVideoCallBack onVideo) {
  // Both early exits answer inside this call and leave the stored callback and the count alone, so
  // a caller must be ready for its callback before ShowVideo returns.
  if (!HasHost()) {
    if (onVideo) onVideo(true, false);
    return;
  }
  if (!adInitState) {
    engine::Log::Info("Quillet 广告未初始化,激励视频失败");
    if (onVideo) onVideo(false, true);
    return;
  }
  if (videoAnswersDue_ > 0) engine::Log::Info("Quillet 上一个激励视频还没有结束,它的奖励作废");
  callback = std::move(onVideo);
  // Counted before the host is called, so that an answer arriving during the call is not taken for
  // a stray one.
  ++videoAnswersDue_;
  CallHost(true, "showVideoAd");
}

void PlatformManager::EndVideo(bool isCompleted) {
  if (videoAnswersDue_ == 0) {
    engine::Log::Warning("Quillet 没有等待中的激励视频,回调{}被忽略", isCompleted ? "成功" : "失败");
    return;
  }
  // Answers come in the order of the calls: only the last call's answer reaches the callback.
  if (--videoAnswersDue_ > 0) return;
  // Moved out before it runs, because the callback may request another video; clearing the member
  // afterwards would wipe the callback that request stored.
  OnVideoCallBack done = std::move(callback);
  callback = nullptr;
  if (done) done(isCompleted, !isCompleted);
}

void PlatformManager::VideoSuccessCallBack() { EndVideo(true); }
void PlatformManager::VideoFailCallBack() { EndVideo(false); }

void PlatformManager::AdInitCallBack() {
  adInitState = true;
  engine::Log::Info("Quillet 广告SDK初始化完成");
}

// ---- banners and native ads ----

void PlatformManager::ShowBanner(bool isShow) {
  // Checked here as well as in CallHost, because bannerShown must not become true for a request
  // that never reached the host.
  if (!HasHost() || !adInitState) return;
  if (isShow && bannerShown) return;
  engine::Log::Info("Quillet ShowBanner:{}", isShow);
  // Sent before showing too, so a banner is always requested from a hidden state. Hiding is sent
  // even when bannerShown is already false.
  CallHost(true, "HideTemplateBanner");
  if (isShow) CallHost(true, "ShowTemplateBanner");
  bannerShown = isShow;
}

void PlatformManager::ShowNativeInterAd() {
  engine::Log::Info("Quillet ShowNativeInterAd adInitState:{}", adInitState);
  // The old interstitial is hidden first, so the order of these two calls matters.
  CallHost(true, "HideTemplateInter");
  CallHost(true, "ShowTemplateInter");
}

void PlatformManager::ShowSmallBanner() {
  if (!HasHost() || !adInitState) return;
  // Takes the template banner down and clears bannerShown, so a later ShowBanner(true) reaches the
  // host again.
  ShowBanner(false);
  engine::Log::Info("ShowSmallBanner");
  CallHost(true, "showBanner");
}

void PlatformManager::HideSmallBanner() { CallHost(true, "hideBanner"); }

void PlatformManager::ShowNativeExpressAd() { CallHost(true, "showNativeBigAd"); }

void PlatformManager::CloseNativeExpressAd() {
  engine::Log::Info("Quillet CloseNativeExpressAd");
  // Goes out even before the ad SDK is ready, while the banner request after it waits for the SDK
  // and does nothing if bannerShown is still true.
  CallHost(false, "hideNativeBigAd");
  ShowBanner(true);
}

void PlatformManager::ShowScenodNativeInterAd() { CallHost(true, "showNativeInterAd222", 0, false, 1); }

void PlatformManager::ShowTemplateBanner() {
  engine::Log::Info("显示模板Banner");
  CallHost(false, "ShowTemplateBanner");
  // Keeps ShowBanner in step with what was shown from this side: a ShowBanner(true) that follows
  // asks nothing.
  bannerShown = true;
}
void PlatformManager::HideTemplateBanner() {
  engine::Log::Info("关闭模板Banner");
  CallHost(false, "HideTemplateBanner");
  bannerShown = false;
}
void PlatformManager::ShowTemplateInter() {
  engine::Log::Info("显示模板Inter");
  CallHost(false, "ShowTemplateInter");
}
void PlatformManager::HideTemplateInter() {
  engine::Log::Info("关闭模板Inter");
  CallHost(false, "HideTemplateInter");
}

// Needs both the general and the level switch, so turning off canShowInter stops level ads as
// well.
bool PlatformManager::CanShowLevelNativeInter() const {
  if (CityBlockConfig::IsCityBlock()) return false;
  const DrivingRemoteGameConfig* config = DrivingRemoteGameConfig::Instance();
  if (!config) return true;
  return config->canShowInter && config->levelCanShowInter && !config->isAudit;
}

void PlatformManager::ShowLevelNative() {
  // Goes past PlatformAdapter, so the nativeInterval wait is neither checked nor started;
  // LevelADManager does the timing.
  if (CanShowLevelNativeInter()) ShowNativeInterAd();
}

// ---- values the host reads ----

long PlatformManager::GetDelayTime() const {
  const DrivingRemoteGameConfig* config = DrivingRemoteGameConfig::Instance();
  if (!config || CityBlockConfig::IsCityBlock()) return 0;
  // Rounds down to whole milliseconds and never goes below 0: 1.5 gives 1500, -0.5 gives 0.
  return std::max(0L, static_cast<long>(std::floor(config->xButtonDelay * 1000.0)));
}

double PlatformManager::GetScale() const {
  const DrivingRemoteGameConfig* config = DrivingRemoteGameConfig::Instance();
  if (!config || CityBlockConfig::IsCityBlock()) return 1.0;
  // Zero and negative settings both give 0, and there is no upper limit.
  return config->xButtonScale <= 0 ? 0.0 : config->xButtonScale;
}

// ---- other host operations ----

void PlatformManager::SetCoverLayer(engine::Component* layer) {
  assert((!layer || dynamic_cast<ICoverLayer*>(layer)) && "a cover layer implements ICoverLayer");
  // The cast finds the contract on an unrelated base class and gives null for null. The component
  // is passed along as the object whose lifetime decides how long the entry counts.
  engine::WorldInstance<ICoverLayer>::Set(dynamic_cast<ICoverLayer*>(layer), layer);
}

void PlatformManager::ShowCover() {
  if (ICoverLayer* layer = engine::WorldInstance<ICoverLayer>::Get()) {
    layer->ShowCover();
    return;
  }
  engine::Log::Warning("Quillet ShowCover: no cover layer yet");
}

void PlatformManager::showVideoShare() { isVideoShareViewShow = true; }

void PlatformManager::startCheckGotMoneyUI() {
  IsMoneyBtnShow = false;
  gotMoneyUICountTimer = 30;
}
