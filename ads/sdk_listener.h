// The front object of ads: both games request every ad through its static operations and never
// talk to an ad player or network directly. The first Init in a world installs the ad player for
// that world's life; the front object lives on a scene object "SDKListener" that survives scene loads.
//
//   SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
//   SDKExtension::SDKListener::ShowReward([this] { GrantGold(100); });  // only once watched
//
// The instance belongs to the current world. Before Init, requests are logged and dropped (a
// reward is then not granted).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/event_holder.h"
#include "ads/i_ad.h"
#include "ads/i_ad_player.h"
#include "engine/scene/component.h"

namespace SDKExtension {

class SDKListener : public engine::Component {
 public:
  // The single instance; null until the first Init.
  static SDKListener* Instance();

  // The first call creates the instance and initialises it with `player`: the player's
  // OnInited is extended to show a splash and then run `onInited`, the player is initialised,
  // and tested when in test mode. Any later call does nothing, so the first player wins.
  static void Init(std::shared_ptr<IADPlayer> player, Callback onInited = nullptr);

  // Forwarded to the installed player unchanged.
  static void ShowBanner(EventHolderPtr holder = nullptr);
  static void CloseBanner();
  static void ShowInter(EventHolderPtr holder = nullptr);
  // `reward` runs only when the player reports the video watched to the end.
  static void ShowReward(Callback reward, EventHolderPtr holder = nullptr);
  static void ShowNative(EventHolderPtr holder = nullptr);
  static void CloseNative();
  // The banner and a native ad, as most screens ask for when they are shown.
  static void ShowBannerAndNative();

  // Extra ad objects by tag. GetExtraAD is null when the tag is unknown (logged) or its ad is
  // not a T.
  static void AddExtraAD(const std::string& tag, std::shared_ptr<IAD> ad);
  template <class T>
  static std::shared_ptr<T> GetExtraAD(const std::string& tag) {
    std::shared_ptr<IAD> ad = FindExtraAD(tag);
    return std::dynamic_pointer_cast<T>(ad);
  }

  // Runs `action` after `seconds` of real time, so a paused game (time scale 0) does not stretch
  // the wait. The routine belongs to the front object; empty handle when there is none.
  static engine::RoutineHandle DelayInvoke(float seconds, Callback action);

  // "SDKListener:" followed by `str`, to the log.
  static void ConsoleLog(const std::string& str);

  std::shared_ptr<IADPlayer> ADPlayer;
  // One holder per ad kind, for players that need shared holders.
  EventHolderPtr SplashEvent, BannerEvent, InterEvent, RewardEvent, NativeEvent;
  // Made on the first registration.
  std::unique_ptr<std::map<std::string, std::shared_ptr<IAD>>> ExtraAD;
  // Flips on every return to the foreground; a splash is asked for when it was clear.
  bool isShowedSplash = false;

 protected:
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void InitAD(std::shared_ptr<IADPlayer> player, Callback onInited);
  static std::shared_ptr<IAD> FindExtraAD(const std::string& tag);
  // The installed player; null (logged as `request`) before Init.
  static IADPlayer* Player(const char* request);
  static engine::Routine DelayInvokeIE(float seconds, Callback action);
};

}  // namespace SDKExtension
