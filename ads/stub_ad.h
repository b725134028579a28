// The ad player of builds without an ad network: it shows nothing, logs each request and reports
// success at once, so a reward is granted before ShowReward returns.
#pragma once

#include "ads/i_ad_player.h"

namespace SDKExtension {

class StubAD : public IADPlayer {
 public:
  bool IsTest() const override { return isTest_; }
  void SetIsTest(bool isTest) override { isTest_ = isTest; }
  const Callback& OnInited() const override { return onInited_; }
  void SetOnInited(Callback onInited) override { onInited_ = std::move(onInited); }

  void Init() override;
  void Test() override;
  void ShowSplash(EventHolderPtr holder) override;
  void ShowBanner(EventHolderPtr holder) override;
  void CloseBanner() override;
  void ShowInter(EventHolderPtr holder) override;
  void ShowReward(Callback reward, EventHolderPtr holder) override;
  void ShowNative(EventHolderPtr holder) override;
  void CloseNative() override;

  EventHolderPtr bannerEvent;  // the holder of the banner on display
  EventHolderPtr nativeEvent;  // the holder of the native ad on display

 private:
  bool isTest_ = false;
  Callback onInited_;
};

}  // namespace SDKExtension
