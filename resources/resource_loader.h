// The resource kit: fetches asset packages (resources/asset_bundle.h) and text files from the
// app's read-only data folder (content/StreamingAssets), its writable data folder or a download
// server, with retries, on the routines of one ResourceLoader scene object.
//
//   class SkinLoader : public ResourceLoader {            // the app's own loader
//     engine::Routine OnAwake() override { ... co_return; }
//   };
//   auto texts = std::make_shared<TextLoadStrategy>(ResourceLoader::Instance());
//   texts->LoadTextInUrl(request);                        // 3 attempts, then request->isFail
//
// Paths: on Android local and read-only paths are "jar:file://" URLs, elsewhere plain paths;
// loads accept either form, and plain paths go out as file:// URLs (the engine's web requests
// read only files of the content and data folders). Server loads carry the app's settings'
// time-out and trusted certificates.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/platform/web.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace GameExtension {

class ResourceLoader : public engine::Component {
 public:
  // The first loader that woke and is still alive, or null.
  static ResourceLoader* Instance();

  std::string serverAddress;         // base address of the download server
  std::string streamingPath;         // the read-only data folder; empty: the engine's (content/StreamingAssets)
  size_t maxBundleBytes = 64 << 20;  // a larger download counts as failed

  virtual float Progress() const { return 0; }

  // Writable data folder + "/" + file.
  std::string GetLocalPath(const std::string& file) const;
  std::string GetLocalBundlePath(const std::string& file) const { return GetLocalPath("AssetBundle/" + file); }
  bool HasLocalFile(const std::string& file) const;
  // serverAddress + "/" + file (on the desktop, iOS and Android; elsewhere the bare name).
  std::string GetServerPath(const std::string& file) const;
  std::string GetServerBundlePath(const std::string& file) const;
  // The read-only data folder joined with file (in the browser the address of the folder served
  // beside the page).
  std::string GetStreamingPath(const std::string& file) const;

  // A GET of `url` (plain path, file://, jar:file:// or http(s)) with the kit's settings.
  std::shared_ptr<engine::WebRequest> NewRequest(const std::string& url, size_t maxBytes) const;
  // A plain file path from a local URL in any of the kit's forms.
  static std::string FilePathOf(const std::string& url);

  // Up to `attempts` GETs of `url`, each failure logged as its kind says; with `stopOn404` a
  // "404 Not Found" answer ends the tries at once. Fills `out` when it ends.
  enum class FetchKind { Load, Download };
  struct FetchResult {
    std::optional<std::string> body;  // the body of the answer that succeeded
    int attemptsLeft = 0;             // 0 when every attempt failed
  };
  engine::Routine FetchIE(std::string url, FetchKind kind, int attempts, size_t maxBytes,
                          std::shared_ptr<FetchResult> out);

  static void Describe(engine::Fields<ResourceLoader>& f);

 protected:
  // The subclass's start-up routine, started when the loader wakes.
  virtual engine::Routine OnAwake() { co_return; }
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace GameExtension
