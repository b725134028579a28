// A component: behaviour attached to a scene object, called by the world in the order of a frame.
//
// Lifecycle, in order: Awake (when its object first becomes active), OnEnable (each time it becomes
// active and enabled), Start (once, before its first Update; for a component created during a
// frame, in the next frame), Update / LateUpdate per frame, FixedUpdate per fixed step, OnDisable,
// OnDestroy. Routines started on a component belong to its object: they stop when the object is
// deactivated or destroyed, not when the component alone is disabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class TypeInfo;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs the routine at once up to its first wait; it then belongs to this component's object.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& routine);
  // Stops every routine started through this component.
  void StopAllCoroutines();

  // The registered type of this component (set when made through the registry or AddComponent).
  const TypeInfo* typeInfo() const { return typeInfo_; }

  // What the widget layout pass does with this component (bits of WidgetRole), fixed by its type
  // when it is made, so the pass reads a byte instead of testing types every frame.
  enum WidgetRole : uint8_t {
    kGroupsWidgets = 1,    // CanvasGroup
    kArrangesWidgets = 2,  // LayoutGroup
    kSlider = 4,
    kToggle = 8,
    kSelectable = 16,
    kDrawsWidget = 32,  // Graphic
    kRectTransform = 64,
    kCanvas = 128,
  };
  uint8_t widgetRoles() const { return widgetRoles_; }

 protected:
  Component() = default;
  explicit Component(uint8_t widgetRoles) : widgetRoles_(widgetRoles) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base steps only note that they are not overridden, so the world stops calling them;
  // an override must not call them.
  virtual void Update() { steps_ &= ~kUpdate; }
  virtual void LateUpdate() { steps_ &= ~kLateUpdate; }
  virtual void FixedUpdate() { steps_ &= ~kFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*pauseStatus*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class Physics;
  friend class TypeInfo;
  friend struct SceneBuild;

  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  static constexpr uint8_t kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
  uint8_t steps_ = kUpdate | kLateUpdate | kFixedUpdate;  // per-frame steps it may override
  uint8_t widgetRoles_ = 0;
  uint64_t order_ = 0;  // creation order in the world
};

}  // namespace engine
