/*
 * Turns the meshes under a hook into one press box, and turns whatever a ray hit back into the
 * handle to pull. Awake puts the object on the handle layer and fits the box once; HandleOf then
 * reaches the handle through the hook controller.
 */
#include "tugwick/level/hook_pick_area.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"

namespace Tugwick {

void HookPickArea::Awake() {
  gameObject()->layer = Const::LAYER_HOOK_HANDLE;
  Fit();
}

void HookPickArea::Fit() {
  if (!_collider || !_hookController) return;
  const engine::Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  engine::Bounds box;
  bool first = true;
  for (engine::MeshRenderer* r : _hookController->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (!r->mesh) continue;
    const engine::Bounds& local = r->mesh->bounds();
    // Collider centre and size are local values, so each mesh is carried through the world into
    // this area's own space.
    const engine::Matrix4x4 m = toLocal * r->transform()->localToWorldMatrix();
    // The bits of i pick the corner's signs: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
      engine::Vector3 corner{i & 1 ? local.extents.x : -local.extents.x, i & 2 ? local.extents.y : -local.extents.y,
                             i & 4 ? local.extents.z : -local.extents.z};
      engine::Vector3 p = m.MultiplyPoint3x4(local.center + corner);
      if (first)
        box = {p, {}};
      else
        box.Encapsulate(p);
      first = false;
    }
  }
  // Without a mesh the collider keeps the box it already had.
  if (first) return;
  _collider->center = box.center;
  _collider->size = box.size();
}

HookHandle* HookPickArea::HandleOf(engine::GameObject* hit) {
  if (!hit) return nullptr;
  if (auto* handle = hit->GetComponent<HookHandle>()) return handle;
  auto* area = hit->GetComponent<HookPickArea>();
  return area && area->_hookController ? area->_hookController->hookHandle.get() : nullptr;
}

}  // namespace Tugwick
