// An asset package: a zip archive of named files (pictures, text, data) fetched as one piece by
// the resource kit. It is opened from bytes held in memory; what is taken out of it (bytes, text,
// textures) is a copy that outlives the package, so a package can be unloaded right after use.
//
//   auto bundle = AssetBundle::LoadFromMemory(bytes, "skins/forest.zip");
//   if (bundle) sky = bundle->LoadTexture("sky.png");
//   bundle->Unload();
//
// Unpacking is bounded: every entry is read whole when the package opens, in chunks of READ_CHUNK,
// and a package is damaged (null, one log line naming it and the reason) when it is no zip
// archive, an entry unpacks to more than MAX_ENTRY_BYTES or all entries to more than
// MAX_PACKAGE_BYTES (whatever its headers state: a zip bomb stops at the limit), or an entry's
// bytes do not match its CRC-32.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {
class Texture;
}

namespace GameExtension {

class AssetBundle {
 public:
  static constexpr size_t MAX_ENTRY_BYTES = 16 << 20;    // one entry unpacked
  static constexpr size_t MAX_PACKAGE_BYTES = 64 << 20;  // all entries of a package unpacked
  static constexpr size_t READ_CHUNK = 64 << 10;

  ~AssetBundle() = default;
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // Unpacks on the calling thread; null (logged with `name`) when the package is damaged.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, const std::string& name);
  // LoadFromMemory off the main thread: on a worker where the build has threads, in the routine's
  // first step where it has none. `*out` is set when the routine ends.
  static engine::Routine LoadFromMemoryIE(std::string bytes, std::string name,
                                          std::shared_ptr<std::shared_ptr<AssetBundle>> out);
  // A zip archive of `files` (name -> bytes), as the content tools ship packages.
  static std::string Pack(const std::map<std::string, std::string>& files);

  const std::string& name() const { return name_; }
  // The file names in archive order; empty once unloaded.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(const std::string& asset) const;
  // A file's bytes; nothing (logged) when absent or unloaded.
  std::optional<std::string> LoadAsset(const std::string& asset) const;
  // A picture file decoded; null (logged) when absent or not a picture.
  std::shared_ptr<engine::Texture> LoadTexture(const std::string& asset) const;
  // Frees the unpacked files; what was taken from them stays valid.
  void Unload();
  bool isLoaded() const { return loaded_; }

 private:
  struct Unpacked {
    std::shared_ptr<AssetBundle> bundle;
    std::string fault;  // why not, when there is no bundle
  };
  // Touches nothing but its arguments and logs nothing, so a worker may run it.
  static Unpacked Unpack(std::string bytes, std::string name);
  static std::shared_ptr<AssetBundle> Logged(Unpacked unpacked, const std::string& name);

  AssetBundle() = default;
  std::string name_;
  std::vector<std::pair<std::string, std::string>> files_;  // name -> bytes, in archive order
  bool loaded_ = false;
};

}  // namespace GameExtension
