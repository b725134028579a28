#include "resources/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <future>

#ifndef __EMSCRIPTEN__
#include "engine/core/late_library.h"
#endif
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace GameExtension {

namespace {

// The libzip functions used here, each named without its `zip_` prefix.
// clang-format off
#define POCKETDUO_ZIP_FUNCTIONS(X)                                                                  \
  X(close) X(discard) X(error_fini) X(error_init) X(error_strerror) X(fclose) X(file_add)           \
  X(file_strerror) X(fopen_index) X(fread) X(get_error) X(get_num_entries) X(open_from_source)      \
  X(source_buffer) X(source_buffer_create) X(source_close) X(source_free) X(source_keep)           \
  X(source_open) X(source_read) X(source_seek) X(source_tell) X(stat_index) X(stat_init) X(strerror)
// clang-format on

struct Zip {
#define POCKETDUO_ZIP_FIELD(name) decltype(&zip_##name) name = nullptr;
  POCKETDUO_ZIP_FUNCTIONS(POCKETDUO_ZIP_FIELD)
#undef POCKETDUO_ZIP_FIELD
};

// libzip, opened at the first package (from any thread) and kept; null when it cannot be, with the
// reason in `why`. On the desktop it is not linked: with the compression and cryptography libraries
// it brings it would be loaded and bound before main on every start, though the start panel reads
// no package. The browser's build links it (there is no loader there).
const Zip* OpenZip(std::string& why) {
  static std::string failure;
  static const Zip* const opened = []() -> const Zip* {
    static Zip zip;
#ifdef __EMSCRIPTEN__
#define POCKETDUO_ZIP_BIND(name) zip.name = &zip_##name;
    POCKETDUO_ZIP_FUNCTIONS(POCKETDUO_ZIP_BIND)
#undef POCKETDUO_ZIP_BIND
#else
    engine::LateLibrary library("libzip.so.4");
#define POCKETDUO_ZIP_BIND(name) library.Bind(zip.name, "zip_" #name);
    POCKETDUO_ZIP_FUNCTIONS(POCKETDUO_ZIP_BIND)
#undef POCKETDUO_ZIP_BIND
    if (!library.ok()) {
      failure = library.why();
      return nullptr;
    }
#endif
    return &zip;
  }();
  if (!opened) why = failure;
  return opened;
}

// Every entry of `archive` unpacked, or the reason the package is damaged.
std::optional<std::string> UnpackAll(const Zip& zip, zip_t* archive,
                                     std::vector<std::pair<std::string, std::string>>& files) {
  size_t total = 0;
  const zip_int64_t count = zip.get_num_entries(archive, 0);
  std::string chunk(AssetBundle::READ_CHUNK, '\0');
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip.stat_init(&st);
    if (zip.stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return "entry " + std::to_string(i) + " cannot be read";
    std::string name = st.name;
    if (name.empty() || name.back() == '/') continue;  // folders are no assets
    // The stated size is only a first check: the bytes are counted as they come.
    const size_t stated = (st.valid & ZIP_STAT_SIZE) ? static_cast<size_t>(st.size) : 0;
    if (stated > AssetBundle::MAX_ENTRY_BYTES) return name + " unpacks to more than the limit of one entry";
    zip_file_t* file = zip.fopen_index(archive, index, 0);
    if (!file) return name + " cannot be opened (" + zip.strerror(archive) + ")";
    std::string data;
    std::optional<std::string> fault;
    for (;;) {
      zip_int64_t n = zip.fread(file, chunk.data(), chunk.size());
      if (n < 0) {
        fault = name + " is damaged (" + zip.file_strerror(file) + ")";  // a CRC that does not match, too
        break;
      }
      if (n == 0) break;
      data.append(chunk.data(), static_cast<size_t>(n));
      total += static_cast<size_t>(n);
      if (data.size() > AssetBundle::MAX_ENTRY_BYTES) fault = name + " unpacks to more than the limit of one entry";
      if (total > AssetBundle::MAX_PACKAGE_BYTES) fault = "its files unpack to more than the limit of a package";
      if (fault) break;
    }
    int closed = zip.fclose(file);
    if (fault) return fault;
    if (closed != 0) return name + " is damaged (" + zip.error_strerror(zip.get_error(archive)) + ")";
    if (data.size() != stated) return name + " is damaged (its size does not match its header)";
    files.emplace_back(std::move(name), std::move(data));
  }
  return std::nullopt;
}

}  // namespace

AssetBundle::Unpacked AssetBundle::Unpack(std::string bytes, std::string name) {
  Unpacked result;
  const Zip* opened = OpenZip(result.fault);
  if (!opened) return result;
  const Zip& zip = *opened;
  zip_error_t error;
  zip.error_init(&error);
  zip_source_t* source = zip.source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip.open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    result.fault = zip.error_strerror(&error);
    if (source) zip.source_free(source);
    zip.error_fini(&error);
    return result;
  }
  zip.error_fini(&error);
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->name_ = std::move(name);
  std::optional<std::string> fault = UnpackAll(zip, archive, bundle->files_);
  zip.discard(archive);  // read-only: nothing to write back; frees the source too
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
  std::string why;
  const Zip* opened = OpenZip(why);
  if (!opened) {
    engine::Log::Error("no asset package can be made: {}", why);
    return {};
  }
  const Zip& zip = *opened;
  zip_error_t error;
  zip.error_init(&error);
  zip_source_t* out = zip.source_buffer_create(nullptr, 0, 0, &error);
  zip.source_keep(out);  // read back after the archive is closed
  zip_t* archive = zip.open_from_source(out, ZIP_TRUNCATE, &error);
  zip.error_fini(&error);
  for (const auto& [name, data] : files) {
    zip_source_t* file = zip.source_buffer(archive, data.data(), data.size(), 0);
    zip.file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  }
  std::string bytes;
  if (zip.close(archive) == 0 && zip.source_open(out) == 0) {
    zip.source_seek(out, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip.source_tell(out)));
    zip.source_seek(out, 0, SEEK_SET);
    zip.source_read(out, bytes.data(), bytes.size());
    zip.source_close(out);
  } else {
    zip.discard(archive);
  }
  zip.source_free(out);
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
  // LoadAsset has already logged the reason.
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
