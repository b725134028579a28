/*
 * Finds files by relative path in the content folder, then in the generated one, and keeps the
 * templates and assets built from them. Loads of text go through ReadText, which asks Resolve for
 * the file and then prefers text held in memory over the disk. LoadTemplate and LoadAsset look in
 * their caches first and store successes alone, so a failed load is tried again on the next call.
 * The free functions at the end serve the current world's store and report failures to a
 * LoadContext.
 */
#include "engine/scene/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/world.h"

namespace engine {

namespace fs = std::filesystem;

// Built on first use, so a loader can be registered during static initialisation of another source
// file.
static std::map<std::type_index, ResourceStore::AssetLoader>& Loaders() {
  static std::map<std::type_index, ResourceStore::AssetLoader> loaders;
  return loaders;
}

void ResourceStore::RegisterLoader(std::type_index type, AssetLoader loader) { Loaders()[type] = std::move(loader); }

// Resolves links in the root as well, because Resolve compares it with link-free paths. On failure
// the plain absolute path is used.
static fs::path Canonical(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(dir), ec);
  return ec ? fs::absolute(dir) : p;
}

// Compares whole path components, so "/data/content2" is not within "/data/content" although the
// string begins the same.
static bool Within(const fs::path& root, const fs::path& p) {
  auto [end, _] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return end == root.end();
}

ResourceStore::ResourceStore(World& world, std::string contentDir, std::string dataDir, std::string generatedDir)
    : world_(world), contentDir_(Canonical(contentDir)), dataDir_(std::move(dataDir)) {
  if (!generatedDir.empty()) generatedDir_ = Canonical(generatedDir);
}

ResourceStore::~ResourceStore() = default;

// Works on the text of the path without following links: "Tables/../Scenes/Main" passes,
// "../other" does not. Empty and absolute paths are refused.
bool ResourceStore::IsInside(const std::string& path) const {
  fs::path rel(path);
  if (rel.is_absolute() || path.empty()) return false;
  return Within(contentDir_, (contentDir_ / rel).lexically_normal());
}

std::optional<fs::path> ResourceStore::Resolve(const std::string& path, std::initializer_list<const char*> exts) const {
  if (!IsInside(path)) {
    Log::Error("resource path \"{}\" leaves the content folder; refused", path);
    return std::nullopt;
  }
  // All extensions are tried in the content folder before the generated one, so a content file
  // wins. A file that is simply missing gives nullopt without a log line; the loading callers
  // report it.
  for (const fs::path* root : {&contentDir_, &generatedDir_}) {
    if (root->empty()) continue;
    for (const char* ext : exts) {
      fs::path p = (*root / (path + ext)).lexically_normal();
      std::error_code ec;
      if (!fs::is_regular_file(p, ec)) continue;
      // A link inside the folder must not lead out of it either.
      fs::path real = fs::weakly_canonical(p, ec);
      if (ec || !Within(*root, real)) {
        Log::Error("resource path \"{}\" leaves the content folder; refused", path);
        return std::nullopt;
      }
      // The normalised path also serves as the key of keptTexts_ and changedTexts_:
      // "Scenes/Main.json" and "Scenes/Main" with ".json" added meet in the same entry.
      return p;
    }
  }
  return std::nullopt;
}

// False when the file cannot be opened; an empty file gives true and empty text.
static bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool ResourceStore::ReadText(const std::string& path, std::string& out, std::initializer_list<const char*> exts) {
  auto p = Resolve(path, exts);
  if (!p) return false;
  // Changed text is copied and stays for later reads; kept text below is moved out and serves one
  // read. Both need the file to exist on disk, since Resolve comes first.
  if (auto changed = changedTexts_.find(*p); changed != changedTexts_.end()) {
    out = changed->second;
    return true;
  }
  if (auto kept = keptTexts_.extract(*p)) {
    out = std::move(kept.mapped());
    return true;
  }
  return ReadFile(*p, out);
}

void ResourceStore::KeepText(const std::string& file, std::string text) {
  if (auto p = Resolve(file)) keptTexts_[*p] = std::move(text);
}

// Templates and assets already cached keep their old content; a template sees the change after
// UnloadTemplate and a new load.
bool ResourceStore::ChangeText(const std::string& file, std::string text) {
  auto p = Resolve(file);
  if (p) changedTexts_[*p] = std::move(text);
  return p.has_value();
}

GameObject* ResourceStore::LoadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  std::string text;
  GameObject* root = nullptr;
  if (!ReadText(path, text, {".json", ""}))
    Log::Error("template \"{}\" not found", path);
  else
    root = SceneReader::ReadTemplate(world_, text, path + ".json");
  if (root) templates_[path] = root;
  return root;
}

void ResourceStore::UnloadTemplate(const std::string& path) {
  auto it = templates_.find(path);
  if (it == templates_.end()) return;
  world_.Destroy(it->second);
  // Without this, the next LoadTemplate would hand out the destroyed tree.
  templates_.erase(it);
}

std::shared_ptr<Asset> ResourceStore::LoadAsset(const std::string& path, std::type_index type) {
  // The type is part of the key, so one path can be loaded as two asset types.
  auto key = std::make_pair(path, type);
  if (auto it = assets_.find(key); it != assets_.end()) return it->second;
  std::shared_ptr<Asset> a;
  if (type == std::type_index(typeid(TextAsset))) {
    std::string text;
    if (ReadText(path, text, {"", ".txt", ".json", ".csv"})) {
      auto t = std::make_shared<TextAsset>();
      t->text = std::move(text);
      a = t;
    }
  } else if (auto l = Loaders().find(type); l != Loaders().end()) {
    // Load<A> casts the result statically, so a loader must return the type it is registered for.
    a = l->second(*this, path);
  } else {
    Log::Error("no loader for the asset type of \"{}\"", path);
    return nullptr;
  }
  if (!a) {
    Log::Error("resource \"{}\" could not be loaded", path);
    return nullptr;
  }
  a->path = path;
  // A name set by the loader is kept; otherwise "Tables/data.csv" is named "data".
  if (a->name.empty()) a->name = fs::path(path).stem().string();
  assets_[key] = a;
  return a;
}

std::shared_ptr<ResourceStore::LoadOperation> ResourceStore::LoadAsync(const std::string& path, std::type_index type) {
  auto op = std::make_shared<LoadOperation>();
  op->progress = 0.5f;
  // The callback shares ownership of op, so the caller may drop it early, but it uses this store
  // by plain pointer. A failed load also ends with isDone true, with result null.
  world_.Post([this, op, path, type] {
    op->result = LoadAsset(path, type);
    op->progress = 1.0f;
    op->isDone = true;
  });
  return op;
}

GameObject* Resources::LoadTemplate(const std::string& path) { return World::Current().resources().LoadTemplate(path); }
void Resources::UnloadTemplate(const std::string& path) { World::Current().resources().UnloadTemplate(path); }

GameObject* LoadTemplateResource(const std::string& path, LoadContext& ctx) {
  GameObject* go = World::Current().resources().LoadTemplate(path);
  if (!go) ctx.Error("template \"" + path + "\" could not be loaded");
  return go;
}

std::shared_ptr<Asset> LoadAssetResource(const std::string& path, std::type_index type, LoadContext& ctx) {
  auto a = World::Current().resources().LoadAsset(path, type);
  if (!a) ctx.Error("asset \"" + path + "\" could not be loaded");
  return a;
}

std::string AssetPathOf(const Asset* a) { return a ? a->path : std::string(); }

}  // namespace engine
