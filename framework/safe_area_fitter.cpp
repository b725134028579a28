/*
 * Awake keeps the authored anchors and LateUpdate recomputes from them, so changes in the covered
 * height never compound.
 */
#include "framework/safe_area_fitter.h"

#include "engine/platform/host.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace GameExtension {

void SafeAreaFitter::Awake() {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
    anchorMin_ = rect->anchorMin;
    anchorMax_ = rect->anchorMax;
  }
}

void SafeAreaFitter::LateUpdate() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  const float bottom = engine::World::Current().System<engine::HostBridge>().safeAreaBottom();
  if (bottom == applied_) return;
  applied_ = bottom;
  // With bottom 0.1, y 0 becomes 0.1, 0.5 becomes 0.55 and 1 stays 1.
  auto squeeze = [bottom](float y) { return bottom + y * (1 - bottom); };
  rect->anchorMin = {anchorMin_.x, squeeze(anchorMin_.y)};
  rect->anchorMax = {anchorMax_.x, squeeze(anchorMax_.y)};
}

}  // namespace GameExtension
