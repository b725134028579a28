/*
 * Keeps the region check's answer in a slot of the current world, which stays empty until
 * LoadConfig's callback or a direct SetInstance fills it.
 */
#include "resources/city_block_config.h"

#include "engine/scene/world.h"
#include "resources/app_settings.h"
#include "resources/http_json.h"

namespace {
struct RegionSlot {
  std::optional<CityBlockConfig> instance;
};
RegionSlot& TheRegionSlot() { return engine::World::Current().Local<RegionSlot>(); }
}  // namespace

const CityBlockConfig* CityBlockConfig::Instance() {
  auto& slot = TheRegionSlot().instance;
  return slot ? &*slot : nullptr;
}

void CityBlockConfig::SetInstance(std::optional<CityBlockConfig> config) {
  TheRegionSlot().instance = std::move(config);
}

// False both before an answer and for an answer of not blocked; a caller that must tell these
// apart checks Instance for null.
bool CityBlockConfig::IsCityBlock() { return Instance() && Instance()->cityBlock; }

void CityBlockConfig::LoadConfig(std::function<void(const CityBlockConfig&)> onLoaded) {
  if (AppSettings::Current().regionHost.empty()) return;  // no service named: as when none answers
  GameExtension::GetJsonRecord<CityBlockConfig>(AppSettings::Current().RegionUrl(),
                                                [onLoaded = std::move(onLoaded)](const CityBlockConfig& config) {
                                                  SetInstance(config);
                                                  // Passes the record stored in the slot, because
                                                  // config refers to a local of the request's
                                                  // callback.
                                                  if (onLoaded) onLoaded(*Instance());
                                                });
}
