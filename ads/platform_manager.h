// The bridge to the phone's host activity: the only code that calls the host by method name, and
// the scene object the host calls back by name ("PlatformManager"). It lives for the whole run;
// when it first wakes it starts the remote switches download and the region check. Calls the
// games can trigger reach the host only on Android; elsewhere they do nothing.
#pragma once

#include "framework/singleton.h"

class PlatformManager : public Utilities::Singleton<PlatformManager> {
 public:
  // The host has reported its ad SDK ready.
  bool adInitState = false;

  bool NoAds() const { return _noAds; }
  // True where a host activity answers the calls below (on Android).
  static bool HasHost();

  // Asks the host to log the player in ("doLogin").
  void LoginGame();
  // Asks the host for its privacy agreement view ("showAgreedmentView").
  void ShowAgreeView();
  // Starts both remote downloads again (for the host; the game does not call it).
  void loadRemoteGameConfig();

  static void Describe(engine::Fields<PlatformManager>& f);

 protected:
  void GameSetup() override;
  // Installs the ad player and links the host.
  void GameStartInit();

 private:
  bool _noAds = false;
};
