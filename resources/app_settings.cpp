/*
 * Builds the app's settings from built-in defaults plus an optional JSON file, and joins them into
 * the two request URLs. FromFile starts from a default record and overlays the keys bound in
 * Describe, so those strings are the file's format. The URL methods work from the current field
 * values on each call and store nothing, so a changed setting shows in the next URL built.
 */
#include "resources/app_settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/web.h"
#include "engine/scene/world.h"
#include "resources/json_record.h"

namespace {

std::string WithoutTrailingSlashes(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

void AppSettings::Describe(engine::Fields<AppSettings>& f) {
  f.Field("switchesHost", &AppSettings::switchesHost)
      .Field("switchesFolder", &AppSettings::switchesFolder)
      .Field("regionHost", &AppSettings::regionHost)
      .Field("appCode", &AppSettings::appCode)
      .Field("rightsNotice", &AppSettings::rightsNotice)
      .Field("caFile", &AppSettings::caFile)
      .Field("requestTimeout", &AppSettings::requestTimeout)
      .Field("maxAnswerBytes", &AppSettings::maxAnswerBytes);
}

std::string AppSettings::SwitchesUrl() const {
  // The folder loses slashes at both ends and the host at its end: host "h//" with folder "/a/b/"
  // gives "h/a/b/RemoteConfig.json", and an empty folder gives "h/RemoteConfig.json".
  std::string folder = WithoutTrailingSlashes(switchesFolder);
  while (!folder.empty() && folder.front() == '/') folder.erase(folder.begin());
  return WithoutTrailingSlashes(switchesHost) + "/" + (folder.empty() ? "" : folder + "/") + "RemoteConfig.json";
}

std::string AppSettings::RegionUrl() const {
  return WithoutTrailingSlashes(regionHost) + "/ip2Region?p=" + engine::WebRequest::EscapeURL(appCode);
}

AppSettings& AppSettings::Current() { return engine::World::Current().Local<AppSettings>(); }

AppSettings AppSettings::FromFile(const std::string& path) {
  AppSettings s;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return s;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened. An empty file gets past this test, because inserting
  // no characters marks text as failed, not in; the parse below then rejects it.
  if (!in) {
    engine::Log::Error("settings {} could not be read; the defaults stand", path);
    return s;
  }
  engine::Json j = engine::Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    engine::Log::Error("settings {} is not JSON; the defaults stand", path);
    return s;
  }
  GameExtension::ReadJsonRecord(j, s, path, GameExtension::UnknownKeys::Report);
  if (!engine::WebRequest::IsValidTimeout(s.requestTimeout)) {
    // s already holds the file's value here, so the default comes from a fresh record.
    const double fallback = AppSettings{}.requestTimeout;
    engine::Log::Error("settings {}: requestTimeout {} s is outside {} ms to {} s; the default {} s stands", path,
                       s.requestTimeout, engine::WebRequest::MIN_TIMEOUT * 1000, engine::WebRequest::MAX_TIMEOUT,
                       fallback);
    s.requestTimeout = fallback;
  }
  return s;
}
