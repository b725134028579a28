// The ad player of the app on a phone: turns the front object's requests into PlatformManager
// calls and applies the remote switches. Banners need the switches and no audit mode; native
// interstitials are refused in a blocked region, in audit mode, when the switches forbid them,
// and within `nativeInterval` seconds (real time) of the last one; before the switches arrive
// they are allowed. Splashes and plain interstitials are not shown by the host.
#pragma once

#include "ads/i_ad_player.h"
#include "engine/core/routine.h"

namespace PlatformSDK {

class PlatformAdapter : public SDKExtension::IADPlayer {
 public:
  // The adapter installed last, or null (per world).
  static PlatformAdapter* Instance();

  bool IsTest() const override { return isTest_; }
  void SetIsTest(bool isTest) override { isTest_ = isTest; }
  const SDKExtension::Callback& OnInited() const override { return onInited_; }
  void SetOnInited(SDKExtension::Callback onInited) override { onInited_ = std::move(onInited); }

  // Becomes Instance; OnInited is never run, so no splash follows.
  void Init() override;
  void Test() override {}
  void ShowSplash(SDKExtension::EventHolderPtr) override {}
  void ShowBanner(SDKExtension::EventHolderPtr holder) override;
  void CloseBanner() override;
  void ShowInter(SDKExtension::EventHolderPtr) override {}
  // Grants `reward` only when the host reports the video watched to the end.
  void ShowReward(SDKExtension::Callback reward, SDKExtension::EventHolderPtr holder) override;
  void ShowNative(SDKExtension::EventHolderPtr holder) override;
  void CloseNative() override {}
  void ShowSmallBanner();

  static bool CanShowBanner();
  bool CanShowNativeInter() const;
  static float GetNativeInterval();

 private:
  static engine::Routine WaitNativeInterval(float interval);

  bool isTest_ = false;
  SDKExtension::Callback onInited_;
  engine::RoutineHandle nativeInterval_;  // running while a native-ad interval runs
};

}  // namespace PlatformSDK
