/*
 * Loads packages and texts from local URLs as routines on the ResourceLoader and keeps count of
 * them. Both kinds wrap their request in a deliver closure and pass it to the shared LoadIE, which
 * fetches the bytes, awaits the delivery and then writes isFail. The directory variants list a
 * folder and start one such load per file. The counters belong to the strategy object, so Progress
 * covers what was started on it so far. A strategy must be owned by a shared_ptr, because LoadIE
 * calls shared_from_this.
 */
#include "resources/resource_load_strategy.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "resources/asset_bundle.h"
#include "resources/resource_loader.h"

namespace GameExtension {

namespace fs = std::filesystem;

ResourceLoadStrategy::ResourceLoadStrategy(ResourceLoader* loader) : loader_(loader) {}

engine::RoutineHandle ResourceLoadStrategy::Start(engine::Routine routine) {
  if (ResourceLoader* l = loader_.get()) return l->StartCoroutine(std::move(routine));
  engine::Log::Error("resource kit: no ResourceLoader to run a load on");
  return {};
}

// An empty folder gives an empty list, while a missing one gives nullopt, so callers can log the
// difference.
std::optional<std::vector<std::string>> ResourceLoadStrategy::FilesOf(const std::string& directory) {
  std::error_code ec;
  fs::path dir = ResourceLoader::FilePathOf(directory);
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    // The test looks at the end of the whole name: "skins.manifest" and "skins.png.meta" are left
    // out. Subfolders are skipped too, not searched.
    if (!e.is_regular_file(ec) || name.ends_with("manifest") || name.ends_with("meta")) continue;
    files.push_back(name);
  }
  // A directory iterator promises no order, so sorting is what makes the order of requests and
  // handles repeatable.
  std::sort(files.begin(), files.end());
  std::string base = directory;
  std::replace(base.begin(), base.end(), '\\', '/');
  while (base.ends_with("/")) base.pop_back();
  for (std::string& f : files) f = base + "/" + f;
  return files;
}

// isFail points into the request. The deliver closure holds a shared_ptr to that request, which
// keeps the target alive until the last write here.
engine::Routine ResourceLoadStrategy::LoadIE(std::string localUrl, size_t maxBytes, Deliver deliver, bool* isFail) {
  auto self = shared_from_this();  // the strategy lives as long as its loads
  ++waitToLoadCount;
  auto result = std::make_shared<ResourceLoader::FetchResult>();
  // With the loader gone, result keeps its attemptsLeft of 0 and the load ends as failed.
  if (ResourceLoader* l = loader()) {
    auto fetch = l->FetchIE(localUrl, ResourceLoader::FetchKind::Load, TRY_LOAD_COUNT, maxBytes, result);
    co_await fetch;
  }
  // A body that is no usable package counts as failed: trying again would read the same bytes.
  bool usable = false;
  if (result->attemptsLeft >= 1) {
    auto delivered = deliver(std::move(*result->body), &usable);
    co_await delivered;
  }
  *isFail = !usable;
  // Reached by failed loads as well, so Progress gets to 1 once every started load has ended; 3
  // ended of 4 started gives 0.75.
  ++loadedCount;
}

namespace {

engine::Routine DeliverBundleIE(std::shared_ptr<AssetBundleLoadRequest> request, std::string bytes, bool* usable) {
  auto bundle = std::make_shared<std::shared_ptr<AssetBundle>>();
  auto unpacking = AssetBundle::LoadFromMemoryIE(std::move(bytes), request->localUrl, bundle);
  co_await unpacking;
  // usable is still false here, so a body that does not unpack marks the request failed and
  // onLoaded is not called.
  if (!*bundle) co_return;
  if (request->onLoaded) request->onLoaded(*bundle);
  if (request->isAutoUnload) (*bundle)->Unload();
  *usable = true;
}

engine::Routine DeliverTextIE(std::shared_ptr<TextLoadRequest> request, std::string text, bool* usable) {
  if (request->onLoaded) request->onLoaded(std::move(text));
  *usable = true;
  // Nothing is awaited; the co_return makes this a coroutine, as Deliver must return a Routine.
  co_return;
}

}  // namespace

engine::RoutineHandle AssetBundleLoadStrategy::LoadAssetBundleInUrl(std::shared_ptr<AssetBundleLoadRequest> request) {
  // The limit is read when the load starts, so a later change of maxBundleBytes affects only later
  // loads.
  size_t maxBytes = loader() ? loader()->maxBundleBytes : 0;
  auto deliver = [request](std::string bytes, bool* usable) {
    return DeliverBundleIE(request, std::move(bytes), usable);
  };
  return Start(LoadIE(request->localUrl, maxBytes, deliver, &request->isFail));
}

std::vector<engine::RoutineHandle> AssetBundleLoadStrategy::LoadAssetBundleInDirectory(
    const std::string& directory, std::function<void(std::shared_ptr<AssetBundle>)> onLoaded,
    std::vector<std::shared_ptr<AssetBundleLoadRequest>>* requests) {
  std::optional<std::vector<std::string>> files = FilesOf(directory);
  if (!files) {
    engine::Log::Error("不存在{}文件夹(AssetBundleLoadStrategy.LoadAssetBundleInDirectory)", directory);
    return {};
  }
  std::vector<engine::RoutineHandle> handles;
  for (const std::string& file : *files) {
    auto request = std::make_shared<AssetBundleLoadRequest>();
    request->localUrl = file;
    request->onLoaded = onLoaded;
    // Stored before the load starts; if the caller's vector came in empty, requests[i] belongs to
    // handles[i].
    if (requests) requests->push_back(request);
    handles.push_back(LoadAssetBundleInUrl(request));
  }
  return handles;
}

engine::RoutineHandle TextLoadStrategy::LoadTextInUrl(std::shared_ptr<TextLoadRequest> request) {
  auto deliver = [request](std::string text, bool* usable) { return DeliverTextIE(request, std::move(text), usable); };
  // 8 << 20 is 8,388,608 bytes (8 MiB), the size limit for one text.
  return Start(LoadIE(request->localUrl, 8 << 20, deliver, &request->isFail));
}

std::vector<engine::RoutineHandle> TextLoadStrategy::LoadTextInDirectory(
    const std::string& directory, std::function<void(std::string)> onLoaded,
    std::vector<std::shared_ptr<TextLoadRequest>>* requests) {
  std::optional<std::vector<std::string>> files = FilesOf(directory);
  if (!files) {
    engine::Log::Error("不存在{}文件夹(AssetBundleLoadStrategy.LoadTextAssetInDirectory)", directory);
    return {};
  }
  std::vector<engine::RoutineHandle> handles;
  for (const std::string& file : *files) {
    auto request = std::make_shared<TextLoadRequest>();
    request->localUrl = file;
    request->onLoaded = onLoaded;
    if (requests) requests->push_back(request);
    handles.push_back(LoadTextInUrl(request));
  }
  return handles;
}

}  // namespace GameExtension
