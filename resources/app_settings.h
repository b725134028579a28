// The app's own settings: where the remote switches and the region check are fetched, the app's
// short code, the rights-holder notice of the loading screens, and how downloads are made. Read
// from "settings.json" in the writable data folder (keys as the field names below; a missing key
// keeps its default), then overridden from the command line. Per world: each test has its own.
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/fields.h"

struct AppSettings {
  // Empty host: that download is not made (the web page names none unless its address does).
  std::string switchesHost = "https://127.0.0.1:8443";        // file server of "RemoteConfig.json"
  std::string switchesFolder = "android/pocketduo/20260301";  // store channel / product / release
  std::string regionHost = "https://127.0.0.1:8443";          // serves "/ip2Region"
  std::string appCode = "pd";                                 // sent to the region check as "p"
  std::string rightsNotice = "© 2026 Pocket Duo 工作室 版权所有";
  // A PEM file of certificates to trust instead of the system's (a local service's own
  // certificate); empty: the system's.
  std::string caFile;
  double requestTimeout = 5;        // seconds for a whole download (1 ms to an hour)
  size_t maxAnswerBytes = 1 << 20;  // a larger answer counts as a failed download

  // The URL of the switches file, without the cache breaker.
  std::string SwitchesUrl() const;
  // The URL of the region check with the app code, without the cache breaker.
  std::string RegionUrl() const;

  // The current world's settings, to read or to replace.
  static AppSettings& Current();
  // Defaults overlaid with the file at `path`. A missing file is no error; a file that cannot be
  // read or parsed, and every key it has that is unknown or of the wrong type, gives a log line
  // naming the file, and the defaults stand for what it did not set.
  static AppSettings FromFile(const std::string& path);

  static void Describe(engine::Fields<AppSettings>& f);
};
