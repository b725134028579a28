// Downloads of asset packages from the server: up to three attempts each (an answer of 404 Not
// Found is final), optionally saved to the writable data folder. A download that is no readable
// package fails and is not saved.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "resources/resource_requests.h"

namespace GameExtension {

class ResourceLoader;

class AssetBundleDownloadHandle {
 public:
  static constexpr int DEFAULT_LOAD_COUNT = 3;

  explicit AssetBundleDownloadHandle(ResourceLoader* loader) : loader_(loader) {}

  engine::RoutineHandle DownloadBundle(std::shared_ptr<AssetBundleDownloadRequest> request);
  // All started at once; handles in request order.
  std::vector<engine::RoutineHandle> DownloadBundles(
      const std::vector<std::shared_ptr<AssetBundleDownloadRequest>>& requests);

 private:
  static engine::Routine DownloadIE(engine::Handle<ResourceLoader> loader,
                                    std::shared_ptr<AssetBundleDownloadRequest> request);
  engine::Handle<ResourceLoader> loader_;
};

}  // namespace GameExtension
