// Loading from local URLs (the read-only or the writable data folder): three attempts per
// request, then the request is marked failed; the count of loads started and ended gives the
// progress. Strategies are shared: a routine keeps its strategy alive until it ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "resources/resource_requests.h"

namespace GameExtension {

class ResourceLoader;

class ResourceLoadStrategy : public std::enable_shared_from_this<ResourceLoadStrategy> {
 public:
  static constexpr int TRY_LOAD_COUNT = 3;

  explicit ResourceLoadStrategy(ResourceLoader* loader);
  virtual ~ResourceLoadStrategy() = default;

  int waitToLoadCount = 0;  // loads started
  int loadedCount = 0;      // loads ended, loaded or failed
  // 0 before any load (not a division by zero).
  float Progress() const { return waitToLoadCount == 0 ? 0 : float(loadedCount) / float(waitToLoadCount); }
  ResourceLoader* loader() const { return loader_.get(); }

 protected:
  // The files of `directory` (a plain path or a local URL) that are not "...manifest" or
  // "...meta", by name; nothing when it is no directory.
  static std::optional<std::vector<std::string>> FilesOf(const std::string& directory);
  // Starts `routine` on the loader; an empty handle (logged) without one.
  engine::RoutineHandle Start(engine::Routine routine);
  // Hands a fetched body on and sets `*usable` (a routine: unpacking a package takes frames).
  using Deliver = std::function<engine::Routine(std::string body, bool* usable)>;
  // The load routine both kinds share: up to three attempts, then `deliver`. Counts the load in
  // waitToLoadCount and loadedCount.
  engine::Routine LoadIE(std::string localUrl, size_t maxBytes, Deliver deliver, bool* isFail);

 private:
  engine::Handle<ResourceLoader> loader_;
};

class AssetBundleLoadStrategy : public ResourceLoadStrategy {
 public:
  using ResourceLoadStrategy::ResourceLoadStrategy;
  engine::RoutineHandle LoadAssetBundleInUrl(std::shared_ptr<AssetBundleLoadRequest> request);
  // One request per file of `directory`, all started at once, handles in name order.
  std::vector<engine::RoutineHandle> LoadAssetBundleInDirectory(
      const std::string& directory, std::function<void(std::shared_ptr<AssetBundle>)> onLoaded,
      std::vector<std::shared_ptr<AssetBundleLoadRequest>>* requests = nullptr);
};

class TextLoadStrategy : public ResourceLoadStrategy {
 public:
  using ResourceLoadStrategy::ResourceLoadStrategy;
  engine::RoutineHandle LoadTextInUrl(std::shared_ptr<TextLoadRequest> request);
  std::vector<engine::RoutineHandle> LoadTextInDirectory(
      const std::string& directory, std::function<void(std::string)> onLoaded,
      std::vector<std::shared_ptr<TextLoadRequest>>* requests = nullptr);
};

}  // namespace GameExtension
