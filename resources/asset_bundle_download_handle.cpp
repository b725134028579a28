/*
 * Runs package downloads as coroutines on the resource loader and reports the outcome through the
 * request object. DownloadBundle starts DownloadIE, which fetches the bytes, unpacks them, saves
 * them if asked, calls onLoaded and then unloads the bundle if asked. isFail is set once the fetch
 * ends and cleared as the last step, so an early exit leaves it true.
 */
#include "resources/asset_bundle_download_handle.h"

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "resources/asset_bundle.h"
#include "resources/resource_loader.h"

namespace GameExtension {

namespace {

bool SaveFile(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder that cannot be made is not reported here; the open below then fails and the result is
  // false.
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Pushes buffered bytes out now, so a write error shows in the returned state instead of passing
  // unnoticed in the destructor.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

engine::RoutineHandle AssetBundleDownloadHandle::DownloadBundle(std::shared_ptr<AssetBundleDownloadRequest> request) {
  ResourceLoader* loader = loader_.get();
  if (!loader) {
    engine::Log::Error("resource kit: no ResourceLoader to download {} on", request->serverUrl);
    request->isFail = true;
    return {};
  }
  return loader->StartCoroutine(DownloadIE(loader_, std::move(request)));
}

std::vector<engine::RoutineHandle> AssetBundleDownloadHandle::DownloadBundles(
    const std::vector<std::shared_ptr<AssetBundleDownloadRequest>>& requests) {
  std::vector<engine::RoutineHandle> handles;
  for (const auto& request : requests) handles.push_back(DownloadBundle(request));
  return handles;
}

engine::Routine AssetBundleDownloadHandle::DownloadIE(engine::Handle<ResourceLoader> loader,
                                                      std::shared_ptr<AssetBundleDownloadRequest> request) {
  auto result = std::make_shared<ResourceLoader::FetchResult>();
  auto fetch = loader->FetchIE(request->serverUrl, ResourceLoader::FetchKind::Download, DEFAULT_LOAD_COUNT,
                               loader->maxBundleBytes, result);
  co_await fetch;
  request->isFail = true;
  if (!result->body) co_return;
  // Unpacking takes the body by move, so the bytes to save are copied first; they reach the disk
  // only after the package has proved readable.
  std::string bytes = *result->body;
  auto unpacked = std::make_shared<std::shared_ptr<AssetBundle>>();
  auto unpacking = AssetBundle::LoadFromMemoryIE(std::move(*result->body), request->serverUrl, unpacked);
  co_await unpacking;
  std::shared_ptr<AssetBundle> bundle = *unpacked;
  if (!bundle) co_return;  // logged; a damaged package is not kept either
  if (request->isSaveToLocal) {
    std::string path = ResourceLoader::FilePathOf(request->localUrl);
    // A failed save is logged but does not fail the request, since the bundle is already in
    // memory.
    if (SaveFile(path, bytes))
      engine::Log::Info("已下载Assetbundle:{}", path);
    else
      engine::Log::Error("asset package {} could not be saved to {}", request->serverUrl, path);
  }
  if (request->onLoaded) request->onLoaded(bundle);
  // Comes after onLoaded, so with isAutoUnload the callback must take its assets before it
  // returns.
  if (request->isAutoUnload) bundle->Unload();
  request->isFail = false;
}

}  // namespace GameExtension
