// The remote switches: audit mode, the login at start-up and the pacing of ads, downloaded once
// per start as "RemoteConfig.json" (AppSettings::SwitchesUrl). Member names are the JSON keys; a
// missing key keeps its default. Until a download succeeds there is no Instance, and whatever
// waits for one keeps waiting: a failed download is logged and not retried.
#pragma once

#include <optional>

#include "engine/scene/fields.h"

struct DrivingRemoteGameConfig {
  bool isAudit = false;            // store review: fewer games, no notice, no banners or natives
  float xButtonDelay = 0;          // seconds before an ad's close button shows
  double xButtonScale = 0;         // scale of an ad's close button
  bool canShowInter = false;       // native interstitials allowed at all
  float nativeInterval = 0;        // seconds, least time between native interstitials
  bool isLogin = false;            // ask the host to log the player in at start-up
  bool levelCanShowInter = false;  // native interstitials allowed during levels
  float levelInterInterval = 0;    // seconds, period of the timed in-level native ad

  // The switches of this run, or null until they have arrived.
  static const DrivingRemoteGameConfig* Instance();
  static void SetInstance(std::optional<DrivingRemoteGameConfig> config);
  // Starts the download; on success sets Instance and logs "load remote config successful".
  static void LoadConfig();

  static void Describe(engine::Fields<DrivingRemoteGameConfig>& f);
};
