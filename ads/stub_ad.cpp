/*
 * Completes each request inside the caller's own call, with no waiting or later callback. Banner
 * and native holders are stored on show because the matching close call takes no holder; splash,
 * inter and reward use theirs once, for onShow only.
 */
#include "ads/stub_ad.h"

#include "ads/sdk_listener.h"

namespace SDKExtension {

void StubAD::Init() {
  SDKListener::ConsoleLog("广告初始化(Stub)");
  // With the listener's callback installed, the splash request and the game's own callback run
  // before Init returns, thus ahead of Test.
  if (onInited_) onInited_();
}

void StubAD::Test() { SDKListener::ConsoleLog("广告测试模式(Stub)"); }

void StubAD::ShowSplash(EventHolderPtr holder) {
  SDKListener::ConsoleLog("播放开屏广告(Stub)");
  Raise(holder, &EventHolder::onShow, this);
}

void StubAD::ShowBanner(EventHolderPtr holder) {
  SDKListener::ConsoleLog("播放横幅广告(Stub)");
  // A second show replaces the holder, so a later close reaches only the newest one.
  bannerEvent = std::move(holder);
  Raise(bannerEvent, &EventHolder::onShow, this);
}

void StubAD::CloseBanner() {
  SDKListener::ConsoleLog("关闭横幅广告(Stub)");
  Raise(bannerEvent, &EventHolder::onClose, this);
}

void StubAD::ShowInter(EventHolderPtr holder) {
  SDKListener::ConsoleLog("播放插屏广告(Stub)");
  Raise(holder, &EventHolder::onShow, this);
}

void StubAD::ShowReward(Callback reward, EventHolderPtr holder) {
  SDKListener::ConsoleLog("播放激励广告(Stub)");
  Raise(holder, &EventHolder::onShow, this);
  // Runs after onShow has been raised; an empty reward is skipped.
  if (reward) reward();
}

void StubAD::ShowNative(EventHolderPtr holder) {
  SDKListener::ConsoleLog("播放原生广告(Stub)");
  nativeEvent = std::move(holder);
  Raise(nativeEvent, &EventHolder::onShow, this);
}

void StubAD::CloseNative() {
  SDKListener::ConsoleLog("关闭原生广告(Stub)");
  Raise(nativeEvent, &EventHolder::onClose, this);
}

}  // namespace SDKExtension
