// A host activity for the desktop: it answers the game's host calls the way the phone's activity
// would, and shows what that activity would show, as screen widgets on a canvas above every other
// (so the headless backend runs it unchanged and tests read and tap its widgets):
//
//   "ShowTemplateBanner" / "HideTemplateBanner"   a banner strip along the bottom
//   "showBanner" / "hideBanner"                   a smaller banner strip
//   "ShowTemplateInter", "showNativeInterAd222"   a native interstitial card (modal); its close
//                                                 button appears after the game's GetDelayTime()
//                                                 milliseconds in view at its GetScale(); asked
//                                                 for while the login dialog is up, it waits
//                                                 beneath it
//   "HideTemplateInter"                           closes that card
//   "showNativeBigAd" / "hideNativeBigAd"         a large native card above the banner
//   "showVideoAd"                                 a rewarded video (modal) with a countdown:
//                                                 closed after the end -> VideoSuccessCallBack,
//                                                 closed before -> VideoFailCallBack
//   "doLogin"                                     a login dialog (modal)
//   "showAgreedmentView"                          the user agreement (modal)
//
// Callbacks go by method name to the scene object `gameObject` through HostBridge::DeliverMessage,
// so they arrive on the main thread between frames. "AdInitCallBack" is sent once, after
// `adSdkStartSeconds` of real time. Every "showVideoAd" gets exactly one answer, in call order: a
// video asked for while one is playing ends the running one as failed. While a modal view is up,
// a full-screen shade under it takes every press, so nothing beneath gets input, and the back key
// (Escape) is the view's: it closes the video (as its close button), the login and the agreement,
// and the interstitial once its close button shows; the game never sees that press.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/host.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class Button;
class Text;
class Image;

struct SimulatedHostOptions {
  std::string gameObject = "PlatformManager";  // where the host's callbacks go
  double adSdkStartSeconds = 1;                // real seconds until "AdInitCallBack"
  double videoSeconds = 5;                     // length of a rewarded video
  std::string agreementText =
      "一、我们收集什么\n本应用只在你的设备上保存游戏进度和设置，不收集你的姓名、位置或通讯录。\n\n"
      "二、广告\n广告由宿主提供。观看完整的激励视频可获得游戏内奖励，中途关闭不发放奖励。\n\n"
      "三、你的选择\n你可以随时在系统设置中清除本应用的数据。";
};

class SimulatedHostScreen;

class SimulatedHost : public HostPeer {
 public:
  // Makes the host's screen in the current world (it survives scene loads) and plugs the host
  // into the world's HostBridge.
  static std::shared_ptr<SimulatedHost> Install(SimulatedHostOptions options = {});

  void Call(const std::string& method, const std::vector<std::string>& args) override;
  std::string name() const override { return "simulated host"; }
  SimulatedHostScreen* screen() const;

 private:
  Handle<SimulatedHostScreen> screen_;
};

// The host's canvas and its logic, stepped in real time.
class SimulatedHostScreen : public Component {
 public:
  static constexpr const char* OBJECT_NAME = "SimulatedHost";
  static constexpr int SORTING_ORDER = 30000;  // above every canvas of the games

  SimulatedHostOptions options;

  void OnHostCall(const std::string& method, const std::vector<std::string>& args);
  bool adSdkReady() const { return adSdkReady_; }
  // The views, for tests and screenshots: their objects are children named as below.
  static constexpr const char* BANNER = "Banner";
  static constexpr const char* SMALL_BANNER = "SmallBanner";
  static constexpr const char* BIG_NATIVE = "BigNative";
  static constexpr const char* INTERSTITIAL = "Interstitial";
  static constexpr const char* VIDEO = "Video";
  static constexpr const char* LOGIN = "Login";
  static constexpr const char* AGREEMENT = "Agreement";
  bool IsShown(const char* view) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GameObject* TopModalView() const;
  void AnswerBackKey();
  GameObject* MakeView(const char* name, bool modal);
  void Show(GameObject* view);
  void Hide(GameObject* view);
  void ReportSafeArea();  // tells the bridge how high the banners shown reach
  void Send(const std::string& method);
  void ShowInterstitial();
  void StartVideo();
  void CloseVideo();
  void UpdateVideoLabels();

  GameObject* banner_ = nullptr;
  GameObject* smallBanner_ = nullptr;
  GameObject* bigNative_ = nullptr;
  GameObject* interstitial_ = nullptr;
  GameObject* video_ = nullptr;
  GameObject* login_ = nullptr;
  GameObject* agreement_ = nullptr;

  Button* interClose_ = nullptr;
  double interCloseIn_ = 0;  // real seconds until the card's close button shows
  float interCloseScale_ = 1;

  double videoLeft_ = 0;  // real seconds of the running video still to watch
  Text* videoCountdown_ = nullptr;
  Text* videoHint_ = nullptr;
  Text* videoCloseLabel_ = nullptr;
  Image* videoProgress_ = nullptr;

  bool backKeyPressed_ = false;  // taken from the game's input in this frame's input step
  double sinceStart_ = 0;
  bool adSdkReady_ = false;
};

}  // namespace engine
