/*
 * Wraps a libzip archive that reads straight from a string held by the bundle. LoadFromMemory sets
 * up that pair, the readers copy data out of it, and Unload takes it down; a null archive_ marks
 * the unloaded state that the readers test for. Pack goes the other way and needs no bundle: it
 * writes an archive into a memory buffer and returns the bytes.
 */
#include "resources/asset_bundle.h"

#include <zip.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace GameExtension {

namespace {
zip_t* Archive(void* p) { return static_cast<zip_t*>(p); }
}  // namespace

AssetBundle::~AssetBundle() { Unload(); }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, const std::string& name) {
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->name_ = name;
  // The bytes must reach their final place before the source is made: libzip gets a pointer into
  // bytes_ and, with the 0 passed as its free flag, leaves the memory to us.
  bundle->bytes_ = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bundle->bytes_.data(), bundle->bytes_.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    engine::Log::Error("asset package {} cannot be read: {}", name, zip_error_strerror(&error));
    // A successful open hands the source to the archive; after a failed one it is still ours to
    // free.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return nullptr;
  }
  zip_error_fini(&error);
  bundle->archive_ = archive;
  return bundle;
}

std::string AssetBundle::Pack(const std::map<std::string, std::string>& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(out);  // read back after the archive is closed
  zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  // The sources only point at the map's data, which libzip reads in zip_close, so `files` must
  // stay unchanged until then. Entries are added in the map's sorted name order.
  for (const auto& [name, data] : files) {
    zip_source_t* file = zip_source_buffer(archive, data.data(), data.size(), 0);
    zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  }
  std::string bytes;
  if (zip_close(archive) == 0 && zip_source_open(out) == 0) {
    // The position at the end is the archive's size; without the seek back, the read would start
    // there and get nothing.
    zip_source_seek(out, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(out)));
    zip_source_seek(out, 0, SEEK_SET);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
  } else {
    zip_discard(archive);
  }
  zip_source_free(out);
  return bytes;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  zip_int64_t count = zip_get_num_entries(Archive(archive_), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* n = zip_get_name(Archive(archive_), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (n && *n && n[std::char_traits<char>::length(n) - 1] != '/') names.emplace_back(n);  // folders are no assets
  }
  return names;
}

bool AssetBundle::Contains(const std::string& asset) const {
  // Index 0 is a valid entry; a missing name gives -1.
  return archive_ && zip_name_locate(Archive(archive_), asset.c_str(), 0) >= 0;
}

std::optional<std::string> AssetBundle::LoadAsset(const std::string& asset) const {
  if (!archive_) {
    engine::Log::Error("asset package {} is unloaded; {} not read", name_, asset);
    return std::nullopt;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  // The size is needed up front for the buffer, so an entry whose size libzip cannot tell is
  // treated like a missing one.
  zip_file_t* file = zip_stat(Archive(archive_), asset.c_str(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
                         ? zip_fopen(Archive(archive_), asset.c_str(), 0)
                         : nullptr;
  if (!file) {
    engine::Log::Error("asset package {} has no readable file {}", name_, asset);
    return std::nullopt;
  }
  std::string data(static_cast<size_t>(st.size), '\0');
  zip_int64_t read = zip_fread(file, data.data(), data.size());
  zip_fclose(file);
  // A short read counts as damage too, so a caller never gets a partly filled string. An empty
  // file is valid and gives an empty string.
  if (read < 0 || static_cast<zip_uint64_t>(read) != st.size) {
    engine::Log::Error("asset package {}: {} is damaged", name_, asset);
    return std::nullopt;
  }
  return data;
}

std::shared_ptr<engine::Texture> AssetBundle::LoadTexture(const std::string& asset) const {
  std::optional<std::string> data = LoadAsset(asset);
  // LoadAsset has already logged the reason.
  if (!data) return nullptr;
  std::string error;
  auto texture = engine::Texture::FromEncoded(reinterpret_cast<const uint8_t*>(data->data()), data->size(), &error);
  if (!texture) engine::Log::Error("asset package {}: {} is not a picture ({})", name_, asset, error);
  return texture;
}

// The archive is closed before its bytes are freed, as it still points into them. The early return
// lets the destructor run after an explicit Unload.
void AssetBundle::Unload() {
  if (!archive_) return;
  zip_discard(Archive(archive_));  // read-only: nothing to write back
  archive_ = nullptr;
  bytes_.clear();
  // clear() alone would keep the capacity allocated.
  bytes_.shrink_to_fit();
}

}  // namespace GameExtension
