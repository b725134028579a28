/*
 * Looks up pin colours and base materials by id, and builds a coloured clone of a base material
 * the first time a colour is asked for.
 */
#include "tugwick/data/color_holder.h"

#include "engine/scene/world_instance.h"

namespace Tugwick {

std::shared_ptr<engine::Material> PinMaterial::GetColoredMaterial(const PinColor* color) {
  // Without a colour the caller gets the shared base material itself, so changing it would change
  // every user of it.
  if (!color || !_material) return _material;
  auto it = coloredMaterials.find(color);
  if (it != coloredMaterials.end()) return it->second;
  std::shared_ptr<engine::Material> m = _material->Clone();
  m->SetColor("_Color", color->PrimaryColor());
  m->SetColor("_EmissionColor", color->OutlineColor() * 0.6f);
  // The key is the entry's address, so resizing or reordering _pinColors after this leaves the
  // cache pointing at wrong colours.
  coloredMaterials.emplace(color, m);
  return m;
}

ColorHolder* ColorHolder::Instance() { return engine::WorldInstance<ColorHolder>::Get(); }

void ColorHolder::Awake() { engine::WorldInstance<ColorHolder>::Claim(this); }

const PinColor* ColorHolder::GetColor(PinColorID id) const {
  for (const PinColor& c : _pinColors)
    if (c._colorId == id) return &c;
  return nullptr;
}

PinMaterial* ColorHolder::GetMaterial(PinMaterialId id) {
  for (PinMaterial& m : _pinMaterials)
    if (m._materialId == id) return &m;
  return nullptr;
}

}  // namespace Tugwick
