// The region check's answer: whether the device's network address lies in a blocked region,
// where the login is forced and ads are toned down. Fetched once per start from the region
// service ("/ip2Region", AppSettings::RegionUrl). No Instance until an answer has arrived; a
// failed request is logged and not retried.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/fields.h"

struct CityBlockConfig {
  bool cityBlock = false;

  static const CityBlockConfig* Instance();
  static void SetInstance(std::optional<CityBlockConfig> config);
  // An answer has arrived and it says blocked.
  static bool IsCityBlock();
  // Starts the request; on success sets Instance, then calls `onLoaded` with it if given.
  static void LoadConfig(std::function<void(const CityBlockConfig&)> onLoaded = {});

  static void Describe(engine::Fields<CityBlockConfig>& f) { f.Field("cityBlock", &CityBlockConfig::cityBlock); }
};
