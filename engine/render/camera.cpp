/*
 * Converts points between world, viewport and screen pixels, going out through the view and
 * projection matrices and coming back through a ray built from the same field of view or
 * orthographic size. Enabling and disabling maintain the list that main() searches.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/enabled_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"

namespace engine {

void Camera::Describe(Fields<Camera>& f) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("backgroundColorBottom", &Camera::backgroundColorBottom)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);
}

void Camera::OnEnable() { EnabledComponents<Camera>::Add(this); }
void Camera::OnDisable() { EnabledComponents<Camera>::Remove(this); }

Camera* Camera::main() {
  for (Camera* c : EnabledComponents<Camera>::List())
    if (c->gameObject()->tag == "MainCamera") return c;
  return nullptr;
}

// A screen of zero height gives 1, which avoids the division.
float Camera::aspect() const {
  float h = static_cast<float>(Screen::height());
  return h > 0 ? static_cast<float>(Screen::width()) / h : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  return orthographic ? Matrix4x4::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                      : Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Camera placement without scale.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

// Maps clip -1..1 to viewport 0..1, so the view centre is 0.5. The returned z is the view-space
// distance, not clip depth: ScreenToWorldPoint needs it, and it is negative behind the camera.
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(w);
  Vector4 clip = projectionMatrix() * Vector4{v.x, v.y, v.z, 1};
  float cw = clip.w != 0 ? clip.w : 1.0f;
  return {(clip.x / cw) * 0.5f + 0.5f, (clip.y / cw) * 0.5f + 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector3 vp = WorldToViewportPoint(w);
  return {vp.x * static_cast<float>(Screen::width()), vp.y * static_cast<float>(Screen::height()), vp.z};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
  // Pixels become -1..1: on a 1920-wide screen, x = 1440 gives 0.5.
  float nx = s.x / static_cast<float>(Screen::width()) * 2 - 1;
  float ny = s.y / static_cast<float>(Screen::height()) * 2 - 1;
  Matrix4x4 camToWorld = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
  if (orthographic) {
    // Orthographic rays are parallel and start on the near plane, each at its own point.
    Vector3 local{nx * orthographicSize * aspect(), ny * orthographicSize, nearClipPlane};
    return {camToWorld.MultiplyPoint3x4(local), transform()->forward()};
  }
  // Half the view height at distance 1: about 0.577 for 60 degrees.
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 dirLocal{nx * t * aspect(), ny * t, 1};
  Vector3 dir = camToWorld.MultiplyVector(dirLocal).normalized();
  return {transform()->position(), dir};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Ray r = ScreenPointToRay({s.x, s.y});
  // The ray already starts at nearClipPlane, so z = 10 with a near plane of 0.3 travels 9.7.
  if (orthographic) return r.origin + r.direction * (s.z - nearClipPlane);
  // z is the distance along the view axis, not along the ray.
  float along = Vector3::Dot(r.direction, transform()->forward());
  // Dividing by the cosine lengthens slanted rays: at 60 degrees off axis, z = 10 travels 20. The
  // threshold prevents division by a value near zero.
  return r.origin + r.direction * (along > 1e-6f ? s.z / along : s.z);
}

}  // namespace engine
