/*
 * Keeps the remote switches in a slot of the current world and fills it from a download.
 * LoadConfig requests the switches file, and its callback stores the finished record, so Instance
 * gives either null or a fully read one. It passes no failure callback, so a failed request leaves
 * the slot as it was.
 */
#include "resources/driving_remote_game_config.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "resources/app_settings.h"
#include "resources/http_json.h"

namespace {
struct SwitchesSlot {
  std::optional<DrivingRemoteGameConfig> instance;
};
SwitchesSlot& TheSwitchesSlot() { return engine::World::Current().Local<SwitchesSlot>(); }
}  // namespace

void DrivingRemoteGameConfig::Describe(engine::Fields<DrivingRemoteGameConfig>& f) {
  // These strings are the keys looked up in the JSON; a renamed one no longer matches the served
  // file, and its member keeps the default.
  f.Field("isAudit", &DrivingRemoteGameConfig::isAudit)
      .Field("xButtonDelay", &DrivingRemoteGameConfig::xButtonDelay)
      .Field("xButtonScale", &DrivingRemoteGameConfig::xButtonScale)
      .Field("canShowInter", &DrivingRemoteGameConfig::canShowInter)
      .Field("nativeInterval", &DrivingRemoteGameConfig::nativeInterval)
      .Field("isLogin", &DrivingRemoteGameConfig::isLogin)
      .Field("levelCanShowInter", &DrivingRemoteGameConfig::levelCanShowInter)
      .Field("levelInterInterval", &DrivingRemoteGameConfig::levelInterInterval);
}

const DrivingRemoteGameConfig* DrivingRemoteGameConfig::Instance() {
  auto& slot = TheSwitchesSlot().instance;
  // The pointer leads into the slot, so a later SetInstance changes or ends the record behind it.
  return slot ? &*slot : nullptr;
}

void DrivingRemoteGameConfig::SetInstance(std::optional<DrivingRemoteGameConfig> config) {
  TheSwitchesSlot().instance = std::move(config);
}

void DrivingRemoteGameConfig::LoadConfig() {
  if (AppSettings::Current().switchesHost.empty()) return;  // no service named: as when none answers
  GameExtension::GetJsonRecord<DrivingRemoteGameConfig>(AppSettings::Current().SwitchesUrl(),
                                                        [](const DrivingRemoteGameConfig& config) {
                                                          SetInstance(config);
                                                          engine::Log::Info("load remote config successful");
                                                        });
}
