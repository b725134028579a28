// A material: the shader kind, named colour properties ("_Color", "_EmissionColor"), named floats
// and the main texture. Materials are shared assets loaded from "Materials/NAME.json":
//
//   {"shader": "Standard", "color": "#E04040", "colors": {"_EmissionColor": [0.2, 0, 0]},
//    "floats": {"_Glossiness": 0.4}, "texture": "Textures/Wood", "transparent": false}
//
// Changing a shared material changes every renderer that uses it; MeshRenderer::material() gives a
// renderer its own copy, and a MaterialPropertyBlock overrides properties of one renderer only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

class Texture;

class Material : public Asset {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string shader = "Standard";  // "Standard" (lit), "Unlit", "Transparent" (lit, blended)
  Color color = Color::white();     // the "_Color" property
  std::shared_ptr<Texture> mainTexture;
  bool transparent = false;  // blended; also when shader is "Transparent" or color.a < 1
  int renderQueue = 0;       // among blended renderers: lower draws first

  // "_Color" is `color`; other names live in a table. Unknown names read the fallback.
  Color GetColor(const std::string& name, Color fallback = Color::clear()) const;
  void SetColor(const std::string& name, Color c);
  bool HasColor(const std::string& name) const;
  float GetFloat(const std::string& name, float fallback = 0) const;
  void SetFloat(const std::string& name, float v);
  bool HasFloat(const std::string& name) const;
  // "_MainTex" is mainTexture.
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;

  // Drawn blended (transparent flag, the "Transparent" shader, or colour alpha below 1).
  bool isBlended() const;
  // A copy with its own properties (name + " (Instance)"); the texture stays shared.
  std::shared_ptr<Material> Clone() const;

  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  // Bumped by every change; backends and tests can tell a material was touched.
  uint64_t revision() const { return revision_; }

  // Parses the JSON text of the material file `file`; null with `error` set when it is malformed.
  static std::shared_ptr<Material> FromJson(const std::string& text, const std::string& file, std::string* error);

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  uint64_t revision_ = 0;
};

// Per-renderer overrides of material properties; the material itself is not changed.
class MaterialPropertyBlock {
 public:
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }
  Color GetColor(const std::string& name, Color fallback = Color::clear()) const;
  float GetFloat(const std::string& name, float fallback = 0) const;
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void Clear();
  bool isEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
