/*
 * Gates a show request, picks an ad, records its position in index, shows it and starts the
 * interval; a refused request leaves index and the interval as they were.
 */
#include "ads/ad_list.h"

namespace SDKExtension {

void BannerADList::Show(EventHolderPtr holder) {
  if (IsWaitForInterval) {
    SDKListener::ConsoleLog("处于横幅广告间隔中");
    return;
  }
  if (std::shared_ptr<IBannerAD> last = GetLastPlayedAD(); last && last->IsShowing()) {
    SDKListener::ConsoleLog("上一个横幅还在显示");
    return;
  }
  // The fallback to position 0 below needs at least one ad.
  if (ads.empty()) {
    SDKListener::ConsoleLog("横幅广告列表为空");
    return;
  }
  int i = FindLoadedAD();
  if (i < 0) {
    SDKListener::ConsoleLog("没有已加载的横幅广告，开始加载第一个广告");
    i = 0;
  }
  index = i;
  ads[i]->Show(std::move(holder));
  StartInterval();
}

void BannerADList::Close() {
  if (std::shared_ptr<IBannerAD> last = GetLastPlayedAD()) last->Close();
}

void InterADList::Show(EventHolderPtr holder) {
  if (IsWaitForInterval) {
    SDKListener::ConsoleLog("处于插屏广告间隔中");
    return;
  }
  // An empty list also gives -1, as the search loop then runs zero times.
  const int i = FindLoadedAD();
  if (i < 0) {
    SDKListener::ConsoleLog("没有已加载的插屏广告");
    return;
  }
  index = i;
  ads[i]->Show(std::move(holder));
  StartInterval();
}

}  // namespace SDKExtension
