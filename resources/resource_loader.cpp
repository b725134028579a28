/*
 * Builds the paths and URLs each platform needs and fetches them with retries. Awake claims the
 * world's single loader slot, keeps the object across scene changes and starts the subclass's
 * OnAwake routine; OnDestroy releases the slot. The path getters produce addresses, FilePathOf
 * strips the local prefixes again, and NewRequest accepts each of these forms. FetchIE builds a
 * new request per attempt and reports through a shared FetchResult, to be read once the routine
 * has ended.
 */
#include "resources/resource_loader.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world_instance.h"
#include "resources/app_settings.h"

namespace GameExtension {

namespace {

constexpr const char* JAR_PREFIX = "jar:file://";
constexpr const char* FILE_PREFIX = "file://";

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

std::string ForwardSlashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// A local path in the platform's form: a "jar:file://" URL on Android.
std::string LocalForm(std::string path) { return ForwardSlashes(OnAndroid() ? JAR_PREFIX + path : std::move(path)); }

// The bytes of a path that would change a file URL's meaning, percent-encoded.
std::string FileUrl(const std::string& path) {
  std::string url = FILE_PREFIX;
  for (char c : path) {
    // '%' has to be encoded as well, or a file really named "a%20b" would be read as "a b". Here
    // it becomes "a%2520b", and "skin #1" becomes "skin%20%231". Slashes stay as they are.
    if (c == '%' || c == ' ' || c == '#' || c == '?')
      url += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      url += c;
  }
  return url;
}

}  // namespace

ResourceLoader* ResourceLoader::Instance() { return engine::WorldInstance<ResourceLoader>::Get(); }

void ResourceLoader::Describe(engine::Fields<ResourceLoader>& f) {
  f.Field("serverAddress", &ResourceLoader::serverAddress).Field("streamingPath", &ResourceLoader::streamingPath);
}

void ResourceLoader::Awake() {
  // A loader that does not get the slot switches its object off and returns early, so it is not
  // kept across scenes and its OnAwake routine is not started.
  if (!engine::WorldInstance<ResourceLoader>::Claim(this)) {
    gameObject()->SetActive(false);
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  StartCoroutine(OnAwake());
}

void ResourceLoader::OnDestroy() { engine::WorldInstance<ResourceLoader>::Release(this); }

std::string ResourceLoader::GetLocalPath(const std::string& file) const {
  return LocalForm(engine::Application::persistentDataPath() + "/" + file);
}

bool ResourceLoader::HasLocalFile(const std::string& file) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(FilePathOf(GetLocalPath(file)), ec);
}

std::string ResourceLoader::GetServerPath(const std::string& file) const {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::LinuxPlayer:  // the desktop build stands in for the editor
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::Android:
      return serverAddress + "/" + file;
    default:
      return file;
  }
}

// Unlike GetServerPath, this puts serverAddress in front on every platform.
std::string ResourceLoader::GetServerBundlePath(const std::string& file) const {
  return ForwardSlashes(serverAddress + "/AssetBundles/DouYin/" + file);
}

std::string ResourceLoader::GetStreamingPath(const std::string& file) const {
  // In the browser the read-only folder is served beside the page.
  if (const std::string& url = engine::SystemInfo::facts().streamingAssetsUrl; streamingPath.empty() && !url.empty())
    return url + "/" + ForwardSlashes(file);
  // A set streamingPath wins over both the browser address and the engine's content folder.
  std::filesystem::path folder = streamingPath.empty()
                                     ? engine::World::Current().resources().contentDir() / "StreamingAssets"
                                     : std::filesystem::path(streamingPath);
  // `file` must be relative: joining "/data" with the absolute "/a.txt" gives just "/a.txt".
  return LocalForm((folder / file).string());
}

std::string ResourceLoader::FilePathOf(const std::string& url) {
  if (url.starts_with(JAR_PREFIX)) return url.substr(std::char_traits<char>::length(JAR_PREFIX));
  if (url.starts_with(FILE_PREFIX)) return url.substr(std::char_traits<char>::length(FILE_PREFIX));
  return url;
}

std::shared_ptr<engine::WebRequest> ResourceLoader::NewRequest(const std::string& url, size_t maxBytes) const {
  bool remote = url.starts_with("http://") || url.starts_with("https://");
  auto request = engine::WebRequest::Get(remote || url.starts_with(FILE_PREFIX) ? url : FileUrl(FilePathOf(url)));
  const AppSettings& settings = AppSettings::Current();
  request->timeout = settings.requestTimeout;
  request->caFile = settings.caFile;
  request->maxBytes = maxBytes;
  return request;
}

engine::Routine ResourceLoader::FetchIE(std::string url, FetchKind kind, int attempts, size_t maxBytes,
                                        std::shared_ptr<FetchResult> out) {
  // Lowered only after a failure: with 3 attempts, success on the last one leaves 1 and three
  // failures leave 0. Callers can therefore take 1 or more as "body is set".
  out->attemptsLeft = attempts;
  while (out->attemptsLeft > 0) {
    auto request = NewRequest(url, maxBytes);
    co_await request->SendWebRequest();
    if (request->result == engine::WebRequest::Result::Success) {
      if (kind == FetchKind::Load) engine::Log::Info("加载成功:{}", url);
      out->body = std::move(request->downloadHandler.text);
      co_return;
    }
    // The request (and its connection) is released when `request` goes out of scope.
    if (kind == FetchKind::Load) {
      engine::Log::Error("加载失败:{},{}", request->error, url);
    } else {
      engine::Log::Error("下载{}失败,error:{}", url, request->error);
      if (request->responseCode == 404) {
        // Leaving the count alone would look like success: a 404 on the first of 3 tries would end
        // with 3 left and no body.
        out->attemptsLeft = 0;
        co_return;
      }
    }
    --out->attemptsLeft;
  }
}

}  // namespace GameExtension
