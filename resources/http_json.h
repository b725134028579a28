// The HTTP client of the remote switches: a GET whose JSON answer fills a record, reported as
// success (with the record) or failure (with what went wrong) on the main thread. Downloads use
// the app's settings (time-out, size limit, trusted certificates) and carry the cache breaker
// "j". Bodies that are not a JSON object fail; keys are read as json_record.h says.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/fields.h"
#include "resources/json_record.h"

namespace GameExtension {

// Now in UTC, in 100-nanosecond ticks since 0001-01-01 00:00.
int64_t UtcTicks();
// `url` with "j=<UtcTicks()>" added to its query.
std::string WithCacheBreaker(const std::string& url);

using OnJsonFailed = std::function<void(const std::string& error)>;

// Starts the download of `url` (the cache breaker is added here).
void GetJson(const std::string& url, std::function<void(const engine::Json&)> onLoaded, OnJsonFailed onFailed);

template <class R>
void GetJsonRecord(const std::string& url, std::function<void(const R&)> onLoaded, OnJsonFailed onFailed = {}) {
  GetJson(
      url,
      [url, onLoaded = std::move(onLoaded)](const engine::Json& j) {
        R record;
        ReadJsonRecord(j, record, url);
        if (onLoaded) onLoaded(record);
      },
      std::move(onFailed));
}

}  // namespace GameExtension
