// A box that ray casts hit, on its object's layer: the pick target of goods and the drop target of
// front slots. The box is axis-aligned around the object's world position, scaled by its lossy
// scale. Stand-in for the engine's box collider and ray cast until physics lands.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace GoodsSort {

class Hitbox : public engine::Component {
 public:
  engine::Vector3 center;
  engine::Vector3 size{1, 1, 1};
  engine::Bounds bounds() const;
  static void Describe(engine::Fields<Hitbox>& f) { f.Field("center", &Hitbox::center).Field("size", &Hitbox::size); }
};

struct RayHit {
  Hitbox* box = nullptr;
  engine::Vector3 point;
  float distance = 0;
};

// The nearest box on a layer of `layerMask` that the ray meets within `maxDistance`.
bool Raycast(const engine::Ray& ray, RayHit& hit, float maxDistance, uint32_t layerMask);

}  // namespace GoodsSort
