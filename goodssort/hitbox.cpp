/*
 * Finds the nearest enabled box a ray meets by testing every Hitbox in the world, with bounds
 * computed afresh from the transform on each cast.
 */
#include "goodssort/hitbox.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/world.h"

namespace GoodsSort {

engine::Bounds Hitbox::bounds() const {
  engine::Vector3 s = transform()->lossyScale();
  // A mirrored object has a negative scale; without fabs its minimum would lie above its maximum.
  engine::Vector3 half = engine::Vector3::Scale(size, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
  return {transform()->TransformPoint(center), half};
}

static bool RayBox(const engine::Ray& r, const engine::Bounds& b, float& t) {
  // Starting at 0 rejects boxes behind the origin and gives distance 0 from inside one.
  float tmin = 0, tmax = INFINITY;
  engine::Vector3 lo = b.min(), hi = b.max();
  for (int i = 0; i < 3; ++i) {
    float o = r.origin[i], d = r.direction[i];
    // A ray parallel to this axis's faces would divide by almost zero, so it only has to start
    // between them.
    if (std::fabs(d) < 1e-9f) {
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    // Entry spans 2..5 and 6..8 on two axes never overlap: a miss.
    if (tmin > tmax) return false;
  }
  t = tmin;
  return true;
}

bool Raycast(const engine::Ray& ray, RayHit& hit, float maxDistance, uint32_t layerMask) {
  bool found = false;
  for (Hitbox* box : engine::FindObjectsOfType<Hitbox>()) {
    if (!box->IsEnabled() || !(layerMask & (1u << box->gameObject()->layer))) continue;
    float t;
    if (!RayBox(ray, box->bounds(), t) || t > maxDistance) continue;
    if (!found || t < hit.distance) {
      hit = {box, ray.GetPoint(t), t};
      found = true;
    }
  }
  return found;
}

}  // namespace GoodsSort
