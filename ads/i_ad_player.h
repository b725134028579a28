// The contract of an ad player: the one object that every ad request of both games ends at,
// installed once per process through SDKListener::Init. StubAD shows nothing and reports success
// at once; the host bridge's player turns the requests into host calls.
#pragma once

#include <functional>

#include "ads/event_holder.h"

namespace SDKExtension {

using Callback = std::function<void()>;

// An SDK with an initialisation step and a test mode.
class ISDK {
 public:
  virtual ~ISDK() = default;
  virtual bool IsTest() const = 0;
  virtual void SetIsTest(bool isTest) = 0;
  virtual void Init() = 0;
  // Run when the SDK is ready; may be empty.
  virtual const Callback& OnInited() const = 0;
  virtual void SetOnInited(Callback onInited) = 0;
  virtual void Test() = 0;
};

// Every holder may be null. Closing what is not shown does nothing.
class IADPlayer : public ISDK {
 public:
  virtual void ShowSplash(EventHolderPtr holder) = 0;
  virtual void ShowBanner(EventHolderPtr holder) = 0;
  virtual void CloseBanner() = 0;
  virtual void ShowInter(EventHolderPtr holder) = 0;
  // Runs `reward` (when given) only once the video has been watched to the end; on failure it
  // never runs and the caller hears nothing.
  virtual void ShowReward(Callback reward, EventHolderPtr holder) = 0;
  virtual void ShowNative(EventHolderPtr holder) = 0;
  virtual void CloseNative() = 0;
};

}  // namespace SDKExtension
