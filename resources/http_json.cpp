/*
 * Turns a URL into a parsed JSON object or an error text: GetJson sends the request, and its
 * completion handler runs one of the two callbacks, never both.
 */
#include "resources/http_json.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/platform/web.h"
#include "resources/app_settings.h"

namespace GameExtension {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000;
}  // namespace

// Nanoseconds since 1970 divided by 100 give ticks, 10,000,000 to the second, so one second after
// the epoch the result is 621355968010000000.
int64_t UtcTicks() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return UNIX_EPOCH_TICKS + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

std::string WithCacheBreaker(const std::string& url) {
  // "a.json" becomes "a.json?j=...", while "a.json?v=2" already has a query and becomes
  // "a.json?v=2&j=...".
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "j=" + std::to_string(UtcTicks());
}

void GetJson(const std::string& url, std::function<void(const engine::Json&)> onLoaded, OnJsonFailed onFailed) {
  const AppSettings& settings = AppSettings::Current();
  auto request = engine::WebRequest::Get(WithCacheBreaker(url));
  request->timeout = settings.requestTimeout;
  request->maxBytes = settings.maxAnswerBytes;
  request->caFile = settings.caFile;
  request->completed = [url, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)](engine::WebRequest& r) {
    // The web client has logged a failed transfer already; a body that is no object is ours.
    std::string error = r.error;
    if (r.result == engine::WebRequest::Result::Success) {
      // With exceptions off, text that does not parse yields a value that is no object, so broken
      // JSON and a bare array or number end in the same failure branch.
      engine::Json j = engine::Json::parse(r.downloadHandler.text, nullptr, /*allow_exceptions=*/false);
      if (j.is_object()) {
        if (onLoaded) onLoaded(j);
        return;
      }
      error = "the answer is not a JSON object";
      engine::Log::Warning("{}: {}", url, error);
    }
    if (onFailed) onFailed(error);
  };
  request->SendWebRequest();
}

}  // namespace GameExtension
