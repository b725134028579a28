/*
 * Stores material properties by name, with "_Color" and "_MainTex" redirected to plain fields, and
 * builds materials from JSON. The setters raise a revision counter, which cloning and loading put
 * back to zero. Property blocks hold separate tables with no redirected names.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace engine {

static const std::string kColor = "_Color";
static const std::string kMainTex = "_MainTex";

Color Material::GetColor(const std::string& name, Color fallback) const {
  if (name == kColor) return color;
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

// "_Color" never enters the table, so colors() does not list it.
void Material::SetColor(const std::string& name, Color c) {
  if (name == kColor)
    color = c;
  else
    colors_[name] = c;
  ++revision_;
}

bool Material::HasColor(const std::string& name) const { return name == kColor || colors_.count(name) != 0; }

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& name, float v) {
  floats_[name] = v;
  ++revision_;
}

bool Material::HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
  if (name == kMainTex) mainTexture = std::move(t);
  ++revision_;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  return name == kMainTex ? mainTexture : nullptr;
}

// The margin below 1 keeps a colour with alpha 0.9995 opaque.
bool Material::isBlended() const { return transparent || shader == "Transparent" || color.a < 0.999f; }

// Copies the property tables but shares the texture pointer. The path is cleared so that the copy
// does not claim to be the asset file.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(*this);
  m->path.clear();
  m->name = name + " (Instance)";
  m->revision_ = 0;
  return m;
}

// Any failure returns null, never a half-filled material. Structural errors stop at once, while
// bad values collect in ctx and are checked after the loop.
std::shared_ptr<Material> Material::FromJson(const std::string& text, const std::string& file, std::string* error) {
  // With exceptions turned off, malformed text yields a discarded value, tested below.
  Json j = Json::parse(text, nullptr, false);
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return std::shared_ptr<Material>();
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto m = std::make_shared<Material>();
  LoadContext ctx(file);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "shader")
      FieldCodec<std::string>::Load(v, m->shader, ctx, key);
    else if (key == "color")
      FieldCodec<Color>::Load(v, m->color, ctx, key);
    else if (key == "transparent")
      FieldCodec<bool>::Load(v, m->transparent, ctx, key);
    else if (key == "renderQueue")
      FieldCodec<int>::Load(v, m->renderQueue, ctx, key);
    else if (key == "texture") {
      if (!v.is_string()) return fail("\"texture\" should be a content path");
      // The static cast relies on the loader being asked for typeid(Texture).
      m->mainTexture = std::static_pointer_cast<Texture>(LoadAssetResource(v.get<std::string>(), typeid(Texture), ctx));
    } else if (key == "colors" || key == "floats") {
      if (!v.is_object()) return fail("\"" + key + "\" should be an object");
      for (auto p = v.begin(); p != v.end(); ++p) {
        if (key == "colors") {
          Color c;
          // The joined name, such as "colors._EmissionColor", tells the error which entry is
          // meant.
          FieldCodec<Color>::Load(p.value(), c, ctx, key + "." + p.key());
          // Going through SetColor lets a "_Color" entry here set the main colour.
          m->SetColor(p.key(), c);
        } else {
          float f = 0;
          FieldCodec<float>::Load(p.value(), f, ctx, key + "." + p.key());
          m->SetFloat(p.key(), f);
        }
      }
    } else {
      // Refusing unknown keys makes a misspelt property an error instead of silently leaving its
      // default.
      return fail("unknown key \"" + key + "\"");
    }
  }
  // Only the first collected error is reported.
  if (ctx.failed()) return fail(ctx.errors().front());
  // The setters above raised the counter; a freshly loaded material starts at zero.
  m->revision_ = 0;
  return m;
}

// Here "_Color" is an ordinary table entry, so an unset one reads the fallback.
Color MaterialPropertyBlock::GetColor(const std::string& name, Color fallback) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

float MaterialPropertyBlock::GetFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

// Null can also mean a stored null texture; HasTexture tells the two apart.
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
  textures_.clear();
}

}  // namespace engine
