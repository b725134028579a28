// A generic remote switches record: audit mode and whether interstitials may show. Nothing loads
// it unless a caller does (LoadConfig); until then there is no Instance and CanShowInter() allows
// interstitials.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/fields.h"

namespace GameExtension {

struct RemoteGameConfig {
  bool isAudit = false;
  bool isShowInter = false;

  // The record of this run, or null until a download succeeded (per world).
  static const RemoteGameConfig* Instance();
  static void SetInstance(std::optional<RemoteGameConfig> config);
  static const std::string& url();

  // Downloads `url` (with the cache breaker "j"): on success the record becomes Instance and
  // `onLoaded` runs; on failure `onLoadFail` gets the error and Instance keeps its value.
  static void LoadConfig(const std::string& url, std::function<void(const RemoteGameConfig&)> onLoaded,
                         std::function<void(const std::string&)> onLoadFail);
  static bool CanShowInter();

  static void Describe(engine::Fields<RemoteGameConfig>& f) {
    f.Field("isAudit", &RemoteGameConfig::isAudit).Field("isShowInter", &RemoteGameConfig::isShowInter);
  }
};

}  // namespace GameExtension
