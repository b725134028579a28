/*
 * Records where the object has been: each LateUpdate drops points older than `time` and then,
 * while emitting, adds the current position or restamps the newest point. Enabling starts an empty
 * trail and joins the shared list of enabled renderers.
 */
#include "engine/render/trail_renderer.h"

#include "engine/scene/enabled_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

void TrailRenderer::OnEnable() {
  points_.clear();
  EnabledComponents<TrailRenderer>::Add(this);
}
void TrailRenderer::OnDisable() { EnabledComponents<TrailRenderer>::Remove(this); }

void TrailRenderer::LateUpdate() {
  double now = Time::time();
  // Points are in time order, so the expired ones form a prefix. This runs before the `emitting`
  // test, so a stopped trail still shrinks away.
  size_t old = 0;
  while (old < points_.size() && now - points_[old].time > time) ++old;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(old));
  if (!emitting) return;
  Vector3 p = transform()->position();
  // The distance is from the last recorded point, so slow movement adds up: at 0.05, two steps of
  // 0.03 in one direction make a point on the second.
  if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
  else
    points_.back().time = now;  // standing still keeps the newest point fresh
}

void TrailRenderer::Describe(Fields<TrailRenderer>& f) {
  f.Field("time", &TrailRenderer::time)
      .Field("width", &TrailRenderer::width)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting);
}

}  // namespace engine
