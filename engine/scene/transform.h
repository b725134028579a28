// Placement of a scene object: local position, rotation and scale relative to its parent, children
// in sibling order. Every change stamps the transform with a world-wide increasing number, so
// world placement is cached and readers (physics) can tell cheaply whether anything moved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Transform;

namespace detail {
uint64_t NextTransformStamp();

// A field of a transform whose writes stamp the transform. Reads and writes look like a plain
// field (`t->localPosition = v; Vector3 p = t->localPosition;`).
template <class T>
class StampedField {
 public:
  StampedField(Transform* owner, T v = T{}) : owner_(owner), value_(v) {}
  StampedField(const StampedField&) = delete;
  StampedField& operator=(const StampedField& o) { return *this = o.value_; }
  StampedField& operator=(const T& v);
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  Transform* owner_;
  T value_;
};
}  // namespace detail

enum class Space { World, Self };
// Whether SetParent keeps the world placement (true in most engines) or the local values.
enum class KeepWorld { Yes, No };

class Transform : public Component {
 public:
  Transform() : Transform(0) {}
  ~Transform() override;

  detail::StampedField<Vector3> localPosition{this};
  detail::StampedField<Quaternion> localRotation{this};
  detail::StampedField<Vector3> localScale{this, Vector3::one()};

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, KeepWorld keep = KeepWorld::Yes);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  Transform* Find(std::string_view path) const;  // "B/C" below this transform
  Transform* root() const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* t) const;

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.get().eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 lossyScale() const;
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition = p;
    localRotation = q;
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  void Translate(Vector3 d, Space space = Space::Self);
  void Rotate(Vector3 eulers, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  // The largest change stamp of this transform and its ancestors: grows whenever the world
  // placement of this transform may have changed.
  uint64_t worldStamp() const;
  void MarkChanged() { stamp_ = detail::NextTransformStamp(); }

 protected:
  explicit Transform(uint8_t widgetRoles);

 private:
  friend class GameObject;
  friend class World;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t stamp_ = 0;
  mutable uint64_t cachedStamp_ = 0;
  mutable Matrix4x4 cachedWorld_;
};

namespace detail {
template <class T>
StampedField<T>& StampedField<T>::operator=(const T& v) {
  value_ = v;
  owner_->MarkChanged();
  return *this;
}
}  // namespace detail

}  // namespace engine
