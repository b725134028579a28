#include "resources/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace GameExtension {

namespace {

// Every entry of `archive` unpacked, or the reason the package is damaged.
std::optional<std::string> UnpackAll(zip_t* archive, std::vector<std::pair<std::string, std::string>>& files) {
  size_t total = 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::string chunk(AssetBundle::READ_CHUNK, '\0');
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return "entry " + std::to_string(i) + " cannot be read";
    std::string name = st.name;
    if (name.empty() || name.back() == '/') continue;  // folders are no assets
    // The stated size is only a first check: the bytes are counted as they come.
    const size_t stated = (st.valid & ZIP_STAT_SIZE) ? static_cast<size_t>(st.size) : 0;
    if (stated > AssetBundle::MAX_ENTRY_BYTES) return name + " unpacks to more than the limit of one entry";
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return name + " cannot be opened (" + zip_strerror(archive) + ")";
    std::string data;
    std::optional<std::string> fault;
    for (;;) {
      zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
      if (n < 0) {
        fault = name + " is damaged (" + zip_file_strerror(file) + ")";  // a CRC that does not match, too
        break;
      }
      if (n == 0) break;
      data.append(chunk.data(), static_cast<size_t>(n));
      total += static_cast<size_t>(n);
      if (data.size() > AssetBundle::MAX_ENTRY_BYTES) fault = name + " unpacks to more than the limit of one entry";
      if (total > AssetBundle::MAX_PACKAGE_BYTES) fault = "its files unpack to more than the limit of a package";
      if (fault) break;
    }
    int closed = zip_fclose(file);
    if (fault) return fault;
    if (closed != 0) return name + " is damaged (" + zip_error_strerror(zip_get_error(archive)) + ")";
    if (data.size() != stated) return name + " is damaged (its size does not match its header)";
    files.emplace_back(std::move(name), std::move(data));
  }
  return std::nullopt;
}

}  // namespace

AssetBundle::Unpacked AssetBundle::Unpack(std::string bytes, std::string name) {
  Unpacked result;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    result.fault = zip_error_strerror(&error);
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return result;
  }
  zip_error_fini(&error);
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->name_ = std::move(name);
  std::optional<std::string> fault = UnpackAll(archive, bundle->files_);
  zip_discard(archive);  // read-only: nothing to write back; frees the source too
  if (fault) {
    result.fault = std::move(*fault);
    return result;
  }
  bundle->loaded_ = true;
  result.bundle = std::move(bundle);
  return result;
}

std::shared_ptr<AssetBundle> AssetBundle::Logged(Unpacked unpacked, const std::string& name) {
  if (!unpacked.bundle) engine::Log::Error("asset package {} is damaged: {}", name, unpacked.fault);
  return std::move(unpacked.bundle);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, const std::string& name) {
  return Logged(Unpack(std::move(bytes), name), name);
}

engine::Routine AssetBundle::LoadFromMemoryIE(std::string bytes, std::string name,
                                              std::shared_ptr<std::shared_ptr<AssetBundle>> out) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  *out = LoadFromMemory(std::move(bytes), name);  // no threads: in this step, bounded by the limits
  co_return;
#else
  // The worker only unpacks; the log line is written here, on the main thread.
  auto unpacked =
      std::make_shared<std::future<Unpacked>>(std::async(std::launch::async, &Unpack, std::move(bytes), name));
  auto ready = engine::WaitUntil(
      [unpacked] { return unpacked->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  co_await ready;
  *out = Logged(unpacked->get(), name);
#endif
}

std::string AssetBundle::Pack(const std::map<std::string, std::string>& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(out);  // read back after the archive is closed
  zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  for (const auto& [name, data] : files) {
    zip_source_t* file = zip_source_buffer(archive, data.data(), data.size(), 0);
    zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  }
  std::string bytes;
  if (zip_close(archive) == 0 && zip_source_open(out) == 0) {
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
  for (const auto& [n, bytes] : files_) names.push_back(n);
  return names;
}

bool AssetBundle::Contains(const std::string& asset) const {
  return std::any_of(files_.begin(), files_.end(), [&](const auto& f) { return f.first == asset; });
}

std::optional<std::string> AssetBundle::LoadAsset(const std::string& asset) const {
  if (!loaded_) {
    engine::Log::Error("asset package {} is unloaded; {} not read", name_, asset);
    return std::nullopt;
  }
  for (const auto& [n, bytes] : files_)
    if (n == asset) return bytes;
  engine::Log::Error("asset package {} has no file {}", name_, asset);
  return std::nullopt;
}

std::shared_ptr<engine::Texture> AssetBundle::LoadTexture(const std::string& asset) const {
  std::optional<std::string> data = LoadAsset(asset);
  if (!data) return nullptr;
  std::string error;
  auto texture = engine::Texture::FromEncoded(reinterpret_cast<const uint8_t*>(data->data()), data->size(), &error);
  if (!texture) engine::Log::Error("asset package {}: {} is not a picture ({})", name_, asset, error);
  return texture;
}

void AssetBundle::Unload() {
  files_.clear();
  files_.shrink_to_fit();
  loaded_ = false;
}

}  // namespace GameExtension
