// Draws a mesh with a material at its object's transform.
//
// `sharedMaterial` may be shared by many renderers (changing it changes them all). material()
// gives this renderer its own copy on first use (a change to it touches only this renderer) and
// makes that copy the renderer's sharedMaterial. A property block overrides colours, floats or the
// texture of this renderer alone and leaves every material untouched.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own material (copied from sharedMaterial, or a default one, on first use).
  Material* material();
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }

  // What is drawn: the property block's value where it has one, else the material's.
  Color DrawnColor(const std::string& name) const;
  float DrawnFloat(const std::string& name, float fallback = 0) const;
  std::shared_ptr<Texture> DrawnTexture() const;

  // World-space box around the mesh (empty at the object's position without a mesh).
  Bounds bounds() const;

  static void Describe(Fields<MeshRenderer>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> own_;
  MaterialPropertyBlock block_;
};

}  // namespace engine
