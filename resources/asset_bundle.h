// An asset package: a zip archive of named files (pictures, text, data) fetched as one piece by
// the resource kit. It is opened from bytes held in memory; what is taken out of it (bytes, text,
// textures) is a copy that outlives the package, so a package can be unloaded right after use.
//
//   auto bundle = AssetBundle::LoadFromMemory(bytes, "skins/forest.zip");
//   if (bundle) sky = bundle->LoadTexture("sky.png");
//   bundle->Unload();
//
// Bytes that are not a zip archive give null and one log line naming the package.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace GameExtension {

class AssetBundle {
 public:
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // Null (logged with `name`) when the bytes are not a readable zip archive.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, const std::string& name);
  // A zip archive of `files` (name -> bytes), as the content tools ship packages.
  static std::string Pack(const std::map<std::string, std::string>& files);

  const std::string& name() const { return name_; }
  // The file names in archive order; empty once unloaded.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(const std::string& asset) const;
  // A file's bytes; nothing (logged) when absent, unreadable or unloaded.
  std::optional<std::string> LoadAsset(const std::string& asset) const;
  // A picture file decoded; null (logged) when absent or not a picture.
  std::shared_ptr<engine::Texture> LoadTexture(const std::string& asset) const;
  // Closes the archive and frees its bytes; what was taken from it stays valid.
  void Unload();
  bool isLoaded() const { return archive_ != nullptr; }

 private:
  AssetBundle() = default;
  std::string name_;
  std::string bytes_;
  void* archive_ = nullptr;  // zip_t*
};

}  // namespace GameExtension
