#include "resources/city_block_config.h"

#include "engine/scene/world.h"
#include "resources/app_settings.h"
#include "resources/http_json.h"

namespace {
struct Slot {
  std::optional<CityBlockConfig> instance;
};
Slot& TheSlot() { return engine::World::Current().Local<Slot>(); }
}  // namespace

const CityBlockConfig* CityBlockConfig::Instance() {
  auto& slot = TheSlot().instance;
  return slot ? &*slot : nullptr;
}

void CityBlockConfig::SetInstance(std::optional<CityBlockConfig> config) { TheSlot().instance = std::move(config); }

bool CityBlockConfig::IsCityBlock() { return Instance() && Instance()->cityBlock; }

void CityBlockConfig::LoadConfig(std::function<void(const CityBlockConfig&)> onLoaded) {
  GameExtension::GetJsonRecord<CityBlockConfig>(AppSettings::Current().RegionUrl(),
                                                [onLoaded = std::move(onLoaded)](const CityBlockConfig& config) {
                                                  SetInstance(config);
                                                  if (onLoaded) onLoaded(*Instance());
                                                });
}
