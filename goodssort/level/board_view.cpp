#include "goodssort/level/board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "goodssort/level/container.h"

namespace GoodsSort {

namespace {
constexpr float kHalfShelfWidth = 1.95f;                  // a three-slot shelf; one-way shelves are narrower
constexpr float kShelfBelow = 0.75f, kShelfAbove = 1.4f;  // board and roof around the slots
constexpr float kMargin = 0.5f;                           // world units to the screen's edge
// Fractions of the screen's height kept free for the head-up display and the prop bar.
constexpr float kTopReserve = 0.18f, kBottomReserve = 0.14f;
constexpr float kSlotWidth = 1.2f;               // world units between slots of a shelf
constexpr float kLargestSlotOfWidth = 1 / 6.0f;  // of the screen's width
}  // namespace

void FitCameraToShelves() {
  engine::Camera* cam = engine::Camera::main();
  auto containers = engine::World::Current().FindObjectsOfType<GamePlay::Container>();
  if (!cam || containers.empty()) return;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (GamePlay::Container* c : containers) {
    engine::Vector3 p = c->transform()->position();
    minX = std::min(minX, p.x - kHalfShelfWidth);
    maxX = std::max(maxX, p.x + kHalfShelfWidth);
    minY = std::min(minY, p.y - kShelfBelow);
    maxY = std::max(maxY, p.y + kShelfAbove);
  }
  const float tanHalf = std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
  const float band = 1 - kTopReserve - kBottomReserve;
  float byWidth = ((maxX - minX) / 2 + kMargin) / (tanHalf * cam->aspect());
  float byHeight = ((maxY - minY) / 2 + kMargin) / (tanHalf * band);
  float nearest = kSlotWidth / (2 * kLargestSlotOfWidth * tanHalf * cam->aspect());
  float distance = std::max({byWidth, byHeight, nearest});
  // The band's middle lies (top − bottom reserve) / 2 of the screen's height below its middle.
  float shift = (kTopReserve - kBottomReserve) * tanHalf * distance;
  cam->transform()->SetPosition({(minX + maxX) / 2, (minY + maxY) / 2 + shift, -distance});
}

}  // namespace GoodsSort
