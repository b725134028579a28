// Render component types and the loaders of materials, meshes, textures and sprites.
#include "engine/render/render.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/resources.h"

namespace engine {

void BackgroundImage::Describe(Fields<BackgroundImage>& f) {
  f.Field("texture", &BackgroundImage::texture).Field("color", &BackgroundImage::color);
}

// The list receives a bare `this`, so the matching Remove in OnDisable has to stay paired with
// this Add, or the list would keep a pointer to a label that is disabled or gone.
void TextMesh::OnEnable() { EnabledComponents<TextMesh>::Add(this); }
void TextMesh::OnDisable() { EnabledComponents<TextMesh>::Remove(this); }

void TextMesh::Describe(Fields<TextMesh>& f) {
  f.Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("size", &TextMesh::size)
      .Field("faceCamera", &TextMesh::faceCamera)
      .Field("bold", &TextMesh::bold)
      .Field("sortingOrder", &TextMesh::sortingOrder);
}

void SpriteRenderer::OnEnable() { EnabledComponents<SpriteRenderer>::Add(this); }
void SpriteRenderer::OnDisable() { EnabledComponents<SpriteRenderer>::Remove(this); }

Vector2 SpriteRenderer::size() const {
  // Without a sprite, or with a pixelsPerUnit of zero or less, the size is zero, which also keeps
  // the divisions below from dividing by zero. A 200 x 100 rect at 50 pixels per unit gives 4 x 2
  // units.
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return {sprite->rect.width / sprite->pixelsPerUnit, sprite->rect.height / sprite->pixelsPerUnit};
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
  f.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("faceCamera", &SpriteRenderer::faceCamera)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

namespace {

bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& out) {
  // Binary mode keeps the bytes of an encoded image as they are on platforms that translate line
  // ends in text mode.
  std::ifstream in(file, std::ios::binary);
  // Only a file that cannot be opened gives false; an empty one gives true with `out` emptied.
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::shared_ptr<Asset> LoadTexture(ResourceStore& store, const std::string& path) {
  auto file = store.Resolve(path, {".png", ".jpg", ""});
  std::vector<uint8_t> bytes;
  // A file that is not found or cannot be opened returns null with nothing logged here, while
  // bytes that fail to decode are logged below with the file's name.
  if (!file || !ReadBytes(*file, bytes)) return nullptr;
  std::string error;
  auto t = Texture::FromEncoded(bytes.data(), bytes.size(), &error);
  if (!t) Log::Error("{}: {}", file->string(), error);
  return t;
}

std::shared_ptr<Asset> LoadSprite(ResourceStore& store, const std::string& path) {
  // Loading goes back through the store under the same path, so the file is found and decoded by
  // LoadTexture, and a null texture gives a null sprite.
  auto texture = store.Load<Texture>(path);
  return texture ? Sprite::Create(texture) : nullptr;
}

std::shared_ptr<Asset> LoadMaterial(ResourceStore& store, const std::string& path) {
  std::string text;
  if (!store.ReadText(path, text, {".json", ""})) return nullptr;
  std::string error;
  auto m = Material::FromJson(text, path + ".json", &error);
  if (!m) Log::Error("{}.json: {}", path, error);
  return m;
}

// A part of a combined mesh file, placed as a child object of these fields would be.
struct MeshPartRecord {
  std::shared_ptr<Mesh> mesh;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  bool castShadows = true;
  static void Describe(Fields<MeshPartRecord>& f) {
    // These strings are the keys of a part in the JSON file, so renaming one breaks the files that
    // use it.
    f.Field("mesh", &MeshPartRecord::mesh)
        .Field("position", &MeshPartRecord::position)
        .Field("rotation", &MeshPartRecord::rotation)
        .Field("scale", &MeshPartRecord::scale)
        .Field("castShadows", &MeshPartRecord::castShadows);
  }
};

struct CombinedMeshRecord {
  std::vector<MeshPartRecord> parts;
  static void Describe(Fields<CombinedMeshRecord>& f) { f.Field("parts", &CombinedMeshRecord::parts); }
};

// "box" or "Meshes/box": the shared procedural mesh of that name; any other name: the combined
// mesh of NAME.json.
std::shared_ptr<Asset> LoadMesh(ResourceStore& store, const std::string& path) {
  // Searching backwards from position 0 matches the prefix only at the very start: "Meshes/box"
  // becomes "box", while "Tugwick/Meshes/Pin3" stays whole.
  std::string name = path.rfind("Meshes/", 0) == 0 ? path.substr(7) : path;
  // Built-in names are tried first, so a content file under such a name is not read.
  if (Mesh::IsProceduralName(name)) return Mesh::Get(name);
  std::string text;
  if (!store.ReadText(path, text, {".json", ""})) return Mesh::Get(name);  // null, logged with the built-in names
  // With exceptions off, a syntax error yields a discarded value, which is tested below and
  // reported through `ctx`.
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  LoadContext ctx(path + ".json");
  CombinedMeshRecord record;
  if (j.is_discarded())
    ctx.Error("not JSON");
  else
    FieldCodec<CombinedMeshRecord>::Load(j, record, ctx, "mesh");
  if (!ctx.failed() && record.parts.empty()) ctx.Error("no parts");
  // Mesh::Combine skips parts without a mesh, so a missing one is caught here and fails the whole
  // file instead of leaving a hole in the object. The test of failed() stops after the first
  // error.
  for (const MeshPartRecord& part : record.parts)
    if (!part.mesh && !ctx.failed()) ctx.Error("a part has no mesh");
  if (ctx.failed()) return nullptr;
  std::vector<Mesh::Part> parts;
  for (const MeshPartRecord& part : record.parts)
    parts.push_back({part.mesh, Matrix4x4::TRS(part.position, part.rotation, part.scale), part.castShadows});
  return Mesh::Combine(parts);
}

}  // namespace

void RegisterRenderTypes() {
  Register<Camera>("Camera");
  Register<MeshRenderer>("MeshRenderer");
  Register<TextMesh>("TextMesh");
  Register<SpriteRenderer>("SpriteRenderer");
  Register<ParticleSystem>("ParticleSystem");
  Register<TrailRenderer>("TrailRenderer");
  Register<Light>("Light");
  Register<BackgroundImage>("BackgroundImage");
  // Loaders are keyed by the asset type asked for and return a plain Asset pointer, so each must
  // produce the type it is registered under.
  ResourceStore::RegisterLoader(typeid(Texture), LoadTexture);
  ResourceStore::RegisterLoader(typeid(Sprite), LoadSprite);
  ResourceStore::RegisterLoader(typeid(Material), LoadMaterial);
  ResourceStore::RegisterLoader(typeid(Mesh), LoadMesh);
  RegisterRenderPipelineLoader();
}

}  // namespace engine
