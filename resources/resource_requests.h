// The requests of the resource kit. A request is shared between its caller and the routine that
// serves it; `isFail` is set when the routine ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace GameExtension {

class AssetBundle;

template <class T>
struct ResourceLoadRequest {
  std::string localUrl;
  std::function<void(T)> onLoaded;  // called once, on success only
  bool isFail = false;
};

template <class T>
struct ResourceDownloadRequest : ResourceLoadRequest<T> {
  std::string serverUrl;
  bool isSaveToLocal = false;  // keep the downloaded bytes at localUrl
};

// A package handed to onLoaded; with isAutoUnload it is unloaded right after the callback
// (what the callback took from it stays valid).
struct AssetBundleDownloadRequest : ResourceDownloadRequest<std::shared_ptr<AssetBundle>> {
  bool isAutoUnload = false;
};

struct AssetBundleLoadRequest : ResourceLoadRequest<std::shared_ptr<AssetBundle>> {
  bool isAutoUnload = false;
};

struct TextLoadRequest : ResourceLoadRequest<std::string> {};

}  // namespace GameExtension
