// A camera: field of view, clip planes, and the conversions between world points, screen points
// (pixels, origin bottom-left) and rays. The main camera is the first active one tagged
// "MainCamera".
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

enum class CameraClear { SolidColor, Gradient, Skybox, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Color backgroundColorBottom{0.19f, 0.3f, 0.47f, 1};  // the lower colour of a gradient
  CameraClear clearFlags = CameraClear::SolidColor;
  int depth = 0;  // cameras draw in increasing depth
  uint32_t cullingMask = 0xffffffffu;

  static Camera* main();

  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // view space looks along +z
  // x, y in pixels; z the distance along the view direction.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z: distance in front of the camera
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  static void Describe(Fields<Camera>& f);

 protected:
  // Enabled cameras are kept in a list of the world, so finding the main one scans cameras only.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
