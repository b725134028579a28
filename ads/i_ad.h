// Contracts of single ad objects (one banner, one interstitial, ...) as an ad network would
// provide them. The ad lists rotate over such objects; no concrete ad object exists yet.
#pragma once

#include <functional>

#include "ads/event_holder.h"
#include "ads/load_timer.h"

namespace SDKExtension {

class IAD {
 public:
  virtual ~IAD() = default;
  // The back-off of this ad's load attempts, read and stepped in place.
  virtual SDKExtension::LoadTimer& GetLoadTimer() = 0;
  virtual const EventHolderPtr& GetEventHolder() const = 0;
  virtual void SetEventHolder(EventHolderPtr holder) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void SetIsLoaded(bool loaded) = 0;
  // Starts loading after `delay` seconds.
  virtual void Load(float delay) = 0;
};

class IShowing {
 public:
  virtual ~IShowing() = default;
  virtual bool IsShowing() const = 0;
  virtual void SetIsShowing(bool showing) = 0;
};

class IShowAD {
 public:
  virtual ~IShowAD() = default;
  virtual void Show(EventHolderPtr holder) = 0;
};

class ICloseAD {
 public:
  virtual ~ICloseAD() = default;
  virtual void Close() = 0;
};

class IRewardAD : public IAD {
 public:
  virtual const std::function<void()>& GetReward() const = 0;
  virtual void SetReward(std::function<void()> reward) = 0;
  virtual void Show(std::function<void()> reward, EventHolderPtr holder) = 0;
};

class ISplashAD : public IAD, public IShowAD {};
class IBannerAD : public IAD, public IShowing, public ICloseAD, public IShowAD {};
class IInterAD : public IAD, public IShowAD {};
class INativeAD : public IAD, public IShowing, public ICloseAD, public IShowAD {};

}  // namespace SDKExtension
