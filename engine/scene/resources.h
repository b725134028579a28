// Resources by path inside the content folder (read-only), and the writable data folder.
// Paths are relative ("Templates/Good", "Tables/data.csv"); a path that would leave the content
// folder is refused. A file not in the content folder is looked for in the folder of files made
// at build time (the synthesised sounds), under the same rules. Templates and assets are loaded
// once and shared.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/asset.h"
#include "engine/core/routine.h"

namespace engine {

class World;
class GameObject;

// Text of a content file (JSON, CSV, plain text).
class TextAsset : public Asset {
 public:
  std::string text;
};

class ResourceStore {
 public:
  ResourceStore(World& world, std::string contentDir, std::string dataDir, std::string generatedDir = {});
  ~ResourceStore();
  const std::filesystem::path& contentDir() const { return contentDir_; }
  const std::string& dataDir() const { return dataDir_; }

  // The file for a content path, trying the extensions given in order ("" first: exact name).
  // Empty (with a log line) when the path leaves the content folder or nothing exists there.
  std::optional<std::filesystem::path> Resolve(const std::string& path,
                                               std::initializer_list<const char*> extensions = {""}) const;
  // True when `path` stays inside the content folder (it need not exist).
  bool IsInside(const std::string& path) const;
  bool ReadText(const std::string& path, std::string& out, std::initializer_list<const char*> extensions = {""});
  // Hands the next ReadText of the content file `file` ("Scenes/Main.json") this text, read in
  // the background, instead of reading the file again.
  void KeepText(const std::string& file, std::string text);
  // Every ReadText of the content file `file` reads `text` from now on, as if the file held it (a
  // tool trying changed content: the scene fuzzer). False when there is no such file.
  bool ChangeText(const std::string& file, std::string text);

  // A template tree from "NAME.json"; null (logged) when missing or malformed.
  GameObject* LoadTemplate(const std::string& path);
  // Lets a template go: its tree is freed at the end of the frame (handles to it go empty, its
  // copies stay); the next LoadTemplate reads the file again. For large templates used one at a
  // time (levels), so that memory does not keep every one ever loaded.
  void UnloadTemplate(const std::string& path);
  // An asset of type `type` through the loader registered for it.
  std::shared_ptr<Asset> LoadAsset(const std::string& path, std::type_index type);
  template <class A>
  std::shared_ptr<A> Load(const std::string& path) {
    return std::static_pointer_cast<A>(LoadAsset(path, typeid(A)));
  }
  // Loads in the background: done in a later frame; `result` holds the asset then.
  struct LoadOperation : AsyncOperation {
    std::shared_ptr<Asset> result;
  };
  std::shared_ptr<LoadOperation> LoadAsync(const std::string& path, std::type_index type);

  using AssetLoader = std::function<std::shared_ptr<Asset>(ResourceStore&, const std::string& path)>;
  // Loaders are process-wide (one per asset type); registering again replaces the loader.
  static void RegisterLoader(std::type_index type, AssetLoader loader);

 private:
  World& world_;
  std::filesystem::path contentDir_;
  std::filesystem::path generatedDir_;  // empty: none
  std::string dataDir_;
  std::map<std::string, GameObject*> templates_;
  std::map<std::filesystem::path, std::string> keptTexts_;
  std::map<std::filesystem::path, std::string> changedTexts_;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> assets_;
};

// Static use of the current world's resources.
struct Resources {
  template <class A>
  static std::shared_ptr<A> Load(const std::string& path);
  static GameObject* LoadTemplate(const std::string& path);
  static void UnloadTemplate(const std::string& path);
};

}  // namespace engine

#include "engine/scene/world.h"

namespace engine {
template <class A>
std::shared_ptr<A> Resources::Load(const std::string& path) {
  return World::Current().resources().Load<A>(path);
}

}  // namespace engine
