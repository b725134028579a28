// The bridge to the phone's host activity: the only code that calls the host by method name, and
// the scene object the host calls back by name ("PlatformManager"). It lives for the whole run;
// when it first wakes it starts the remote switches download and the region check and installs
// PlatformAdapter as the ad player. Calls the games can trigger reach the host only on Android;
// elsewhere they do nothing and a rewarded video counts as watched.
//
// Until the host reports its ad SDK ready (AdInitCallBack) every ad call is dropped and a
// rewarded video fails at once. The host answers every "showVideoAd" with exactly one of
// VideoSuccessCallBack / VideoFailCallBack, in the order of the calls. A request made while an
// earlier video is still running replaces the stored callback: the earlier caller's reward is
// lost, and the answer to the earlier video is dropped instead of reaching the newer callback.
#pragma once

#include <functional>
#include <string>

#include "framework/singleton.h"

// The layer the host can raise over every screen while it shows something of its own. A game's
// persistent screen registers itself as the one cover layer of the run (SetCoverLayer); the bridge
// knows it only by this contract.
class ICoverLayer {
 public:
  virtual ~ICoverLayer() = default;
  virtual void ShowCover() = 0;
};

// (isCompleted, isError): exactly one is true when a rewarded video ends.
using OnVideoCallBack = std::function<void(bool isCompleted, bool isError)>;
using OnInterstitialAd = std::function<void(bool isCompleted, bool isError)>;

class PlatformManager : public Utilities::Singleton<PlatformManager> {
 public:
  // The name of the scene object the host addresses.
  static constexpr const char* OBJECT_NAME = "PlatformManager";

  // The host has reported its ad SDK ready; all ad calls wait for it.
  bool adInitState = false;
  bool bannerShown = false;  // the template banner was asked for and not hidden since
  // The completion callback of the rewarded video in progress.
  OnVideoCallBack callback;
  bool IsCheckFirstShare = false;  // first start after installation (told once the scene has been drawn)
  // Kept for the host-facing operations; no game code reads them.
  bool IsVideoShow = false, isVideoShareViewShow = false, IsMoneyBtnShow = false;
  float videoShareCountdown = 60;
  float gotMoneyUICountTimer = 30;

  bool NoAds() const { return _noAds; }
  // True where a host activity answers the calls below (on Android).
  static bool HasHost();

  // ---- called by the games ----
  void LoginGame();                          // "doLogin"
  void ShowAgreeView();                      // "showAgreedmentView"
  void ShowVideo(OnVideoCallBack callback);  // "showVideoAd"; see the contract above
  // Shows the template banner unless it already shows (a menu opened again asks nothing), or
  // hides it.
  void ShowBanner(bool isShow);
  void ShowNativeInterAd();  // replaces the template interstitial
  void ShowSmallBanner();
  bool CanShowLevelNativeInter() const;
  void ShowLevelNative();  // the timed in-level native ad, when the switches allow it

  // ---- called by the host ----
  void AdInitCallBack();
  void VideoSuccessCallBack();
  void VideoFailCallBack();
  // Milliseconds before an ad's close button shows, and its scale (1 without switches or in a
  // blocked region).
  long GetDelayTime() const;
  double GetScale() const;
  void ShowNativeExpressAd();   // "showNativeBigAd"
  void CloseNativeExpressAd();  // "hideNativeBigAd", then the template banner again
  void ShowScenodNativeInterAd();
  void HideSmallBanner();
  void ShowTemplateBanner();
  void HideTemplateBanner();
  void ShowTemplateInter();
  void HideTemplateInter();
  // Shows the cover of the registered cover layer; without one (no game has shown its persistent
  // screen yet) it logs and does nothing.
  void ShowCover();
  // `layer` (a component that implements ICoverLayer) becomes the cover layer of the current
  // world; it counts as none once destroyed.
  static void SetCoverLayer(engine::Component* layer);
  void showVideoShare();
  void startCheckGotMoneyUI();
  void CheckShowFirstVideoShare() {}
  void GameInitSucess(const std::function<void()>&) {}
  // Starts both remote downloads again.
  void loadRemoteGameConfig();

  static void Describe(engine::Fields<PlatformManager>& f);

 protected:
  void GameSetup() override;
  // Installs the ad player and links the host.
  void GameStartInit();

 private:
  // Calls the host on Android; `needsAdSdk` calls also wait for AdInitCallBack.
  template <class... A>
  void CallHost(bool needsAdSdk, const std::string& method, const A&... args);
  void EndVideo(bool isCompleted);
  // Sets IsCheckFirstShare from the stored newSharePlayer and stores it, once the scene has been
  // drawn: its first frame does not wait for the preference store (made anew on a first start).
  engine::Routine TellFirstStart();

  bool _noAds = false;
  std::string _currentActivity;  // the host's name; empty where there is no host
  // "showVideoAd" calls still waiting for their answer; the stored callback belongs to the last.
  int videoAnswersDue_ = 0;
};
