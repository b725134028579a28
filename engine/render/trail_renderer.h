// A trail behind a moving object: points of its path from the last `time` seconds, drawn as a band
// `width` wide (narrowing to endWidth) fading from startColor to endColor. Points are recorded in
// LateUpdate while `emitting`; Clear() forgets them (after a teleport).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

struct TrailPoint {
  Vector3 position;
  double time = 0;  // game time when recorded
};

class TrailRenderer : public Component {
 public:
  float time = 0.5f;
  float width = 0.2f;
  float endWidth = 0;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  const std::vector<TrailPoint>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }

  static void Describe(Fields<TrailRenderer>& f);

 protected:
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace engine
