// The camera rig: the game camera hangs under it, so turning the rig swings the view around the
// rig's position.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"

namespace Tugwick {

class CameraController : public engine::Component {
 public:
  engine::Handle<engine::Camera> gameCamera;

  float Fov() const { return gameCamera ? gameCamera->fieldOfView : 0.0f; }
  void SetFov(float fov) {
    if (gameCamera) gameCamera->fieldOfView = fov;
  }
  engine::Vector3 CameraPos() const { return gameCamera ? gameCamera->transform()->position() : engine::Vector3(); }

  void Reset();
  // Rig rotation followed by the rotation of `angle` (Euler degrees) in the rig's own frame.
  void Rotate(engine::Vector3 angle);
  void MoveTo(engine::Vector3 position) { transform()->SetPosition(position); }
  void MoveGameCameraTo(engine::Vector3 position) {
    if (gameCamera) gameCamera->transform()->SetPosition(position);
  }

  static void Describe(engine::Fields<CameraController>& f) { f.Field("gameCamera", &CameraController::gameCamera); }
};

}  // namespace Tugwick
