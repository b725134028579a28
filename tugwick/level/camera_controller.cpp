/*
 * Resets and turns the camera rig.
 */
#include "tugwick/level/camera_controller.h"

namespace Tugwick {

// The game camera's own offset under the rig is kept, so MoveGameCameraTo is not undone.
void CameraController::Reset() {
  SetFov(35);
  transform()->SetRotation(engine::Quaternion::identity());
  transform()->SetPosition(engine::Vector3::zero());
}

void CameraController::Rotate(engine::Vector3 angle) {
  transform()->SetRotation(transform()->rotation() * engine::Quaternion::Euler(angle));
}

}  // namespace Tugwick
