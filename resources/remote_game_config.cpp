/*
 * Holds the generic switches of a world together with the url and callbacks of the latest
 * LoadConfig. A finished download passes through GetJsonRecord into that slot, and CanShowInter
 * decides from what it finds there.
 */
#include "resources/remote_game_config.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "resources/http_json.h"

namespace GameExtension {

namespace {
struct Slot {
  std::optional<RemoteGameConfig> instance;
  std::string url;
  // One pair for the world, not one per download: a new LoadConfig replaces it, and an answer
  // arriving afterwards is reported to the new pair.
  std::function<void(const RemoteGameConfig&)> onLoaded;
  std::function<void(const std::string&)> onLoadFail;
};
Slot& State() { return engine::World::Current().Local<Slot>(); }
}  // namespace

const RemoteGameConfig* RemoteGameConfig::Instance() {
  const Slot& s = State();
  return s.instance ? &*s.instance : nullptr;
}

void RemoteGameConfig::SetInstance(std::optional<RemoteGameConfig> config) { State().instance = config; }

const std::string& RemoteGameConfig::url() { return State().url; }

void RemoteGameConfig::LoadConfig(const std::string& url, std::function<void(const RemoteGameConfig&)> onLoaded,
                                  std::function<void(const std::string&)> onLoadFail) {
  Slot& s = State();
  s.url = url;
  s.onLoaded = std::move(onLoaded);
  s.onLoadFail = std::move(onLoadFail);
  GetJsonRecord<RemoteGameConfig>(
      url,
      [url](const RemoteGameConfig& config) {
        Slot& state = State();
        // Stored before the callback runs, so onLoaded can already use Instance() and
        // CanShowInter().
        state.instance = config;
        engine::Log::Info("远程配置加载成功:url:{}", url);
        if (state.onLoaded) state.onLoaded(config);
      },
      [url](const std::string& error) {
        engine::Log::Warning("远程配置加载失败:{}:url:{}", error, url);
        if (State().onLoadFail) State().onLoadFail(error);
      });
}

bool RemoteGameConfig::CanShowInter() {
  const RemoteGameConfig* config = Instance();
  // No record means yes, but a record without the key isShowInter means no, as that member
  // defaults to false. With isAudit true the answer is no whatever isShowInter says.
  return !config || (!config->isAudit && config->isShowInter);
}

}  // namespace GameExtension
