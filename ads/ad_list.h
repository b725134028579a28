// Rotating lists of ad objects with a minimum interval between showings. A list remembers the ad
// it showed last and looks for a loaded one from there on, asking every unloaded ad it passes to
// load (after its back-off delay).
#pragma once

#include <memory>
#include <vector>

#include "ads/i_ad.h"
#include "ads/sdk_listener.h"

namespace SDKExtension {

template <class T>
class ADList {
 public:
  ADList() = default;
  // The interval's end refers back to this list, so it stays where it was made.
  ADList(const ADList&) = delete;
  ADList& operator=(const ADList&) = delete;
  virtual ~ADList() = default;

  std::vector<std::shared_ptr<T>> ads;
  int index = 0;       // the position of the ad shown last
  float Interval = 0;  // seconds between showings; 0: none
  bool IsWaitForInterval = false;

  void Set(std::vector<std::shared_ptr<T>> list) { ads = std::move(list); }

  // The first loaded ad from `index` on, wrapping around; -1 when none is loaded. Every unloaded
  // ad passed over is asked to load after its LoadTimer's wait.
  int FindLoadedAD() {
    const int count = static_cast<int>(ads.size());
    const int start = index >= 0 ? index : 0;
    for (int step = start; step < start + count; ++step) {
      const int position = step % count;
      T* ad = ads[position].get();
      if (ad->IsLoaded()) return position;
      ad->Load(ad->GetLoadTimer().loadTime);
    }
    return -1;
  }

  // Null when nothing is at `index` (negative, or past the end after Set).
  std::shared_ptr<T> GetLastPlayedAD() const {
    if (index < 0 || index >= static_cast<int>(ads.size())) return nullptr;
    return ads[index];
  }

  void SetInterval(float interval) { Interval = interval; }

  // Blocks showings for Interval seconds of real time.
  void StartInterval() {
    if (Interval <= 0) return;
    IsWaitForInterval = true;
    std::weak_ptr<int> alive = alive_;
    SDKListener::DelayInvoke(Interval, [this, alive] {
      if (!alive.expired()) IsWaitForInterval = false;
    });
  }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>();  // lets a late interval end see the list is gone
};

class BannerADList : public ADList<IBannerAD>, public IShowAD, public ICloseAD {
 public:
  // Refused during the interval and while the last banner still shows; with no banner loaded
  // the first one is shown (and the others were asked to load).
  void Show(EventHolderPtr holder) override;
  // Closes the banner shown last, if any.
  void Close() override;
};

class InterADList : public ADList<IInterAD>, public IShowAD {
 public:
  // Refused during the interval; with no interstitial loaded nothing shows and no interval starts.
  void Show(EventHolderPtr holder) override;
};

}  // namespace SDKExtension
