/*
 * Keeps each enabled renderer in the EnabledComponents list and answers what it draws. The Drawn
 * lookups ask the property block first, then sharedMaterial, then a fallback, so a block override
 * wins without a material being touched. material() instead swaps sharedMaterial for a private
 * copy.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/enabled_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace engine {

void MeshRenderer::OnEnable() { EnabledComponents<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledComponents<MeshRenderer>::Remove(this); }

Material* MeshRenderer::material() {
  // The second test catches a sharedMaterial assigned after an earlier call: the new one is cloned
  // in turn, so edits never reach a material that others share.
  if (!own_ || sharedMaterial != own_) {
    own_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    sharedMaterial = own_;
  }
  return own_.get();
}

Color MeshRenderer::DrawnColor(const std::string& name) const {
  if (block_.HasColor(name)) return block_.GetColor(name);
  if (sharedMaterial) return sharedMaterial->GetColor(name, name == "_Color" ? Color::white() : Color::clear());
  return name == "_Color" ? Color::white() : Color::clear();
}

float MeshRenderer::DrawnFloat(const std::string& name, float fallback) const {
  if (block_.HasFloat(name)) return block_.GetFloat(name);
  return sharedMaterial ? sharedMaterial->GetFloat(name, fallback) : fallback;
}

std::shared_ptr<Texture> MeshRenderer::DrawnTexture() const {
  if (block_.HasTexture("_MainTex")) return block_.GetTexture("_MainTex");
  return sharedMaterial ? sharedMaterial->mainTexture : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Matrix4x4& m = transform()->localToWorldMatrix();
  if (!mesh) return {m.MultiplyPoint3x4({}), {}};
  const Bounds& local = mesh->bounds();
  Bounds out{m.MultiplyPoint3x4(local.center), {}};
  // The three bits of i pick the corner's signs: i = 5 (binary 101) gives +x, -y, +z. All eight
  // are transformed because a rotation can make any of them the outermost.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{i & 1 ? local.extents.x : -local.extents.x, i & 2 ? local.extents.y : -local.extents.y,
                   i & 4 ? local.extents.z : -local.extents.z};
    out.Encapsulate(m.MultiplyPoint3x4(local.center + corner));
  }
  return out;
}

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
  f.Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::sharedMaterial)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
