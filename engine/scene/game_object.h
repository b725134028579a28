// A scene object: name, tag, layer (0-31), an active switch, a transform and an ordered list of
// components. Objects are owned by their world; create them with GameObject::Create or by copying
// a template with Instantiate, and end them with Destroy.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

class Transform;
class Scene;

enum class TransformKind { Plain, Rect };

class GameObject : public Object {
 public:
  ~GameObject() override;

  // Makes an active object at the root of the active scene (or under `parent`).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                            TransformKind kind = TransformKind::Plain);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Templates are kept out of every scene and are never active; copies of them are live.
  bool isTemplate() const { return isTemplate_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // "A/B/C": the root object A of any loaded scene, then children by name.
  static GameObject* Find(std::string_view path);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend struct SceneBuild;
  friend class Scheduler;
  GameObject() = default;
  void Attach(std::unique_ptr<Component> c, const TypeInfo* type);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  int routineCount_ = 0;  // live routines owned by this object
};

}  // namespace engine

#include "engine/scene/transform.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  static_assert(!std::is_base_of_v<Transform, T>, "every object already has its transform");
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  Attach(std::move(owned), nullptr);
  return raw;
}

namespace detail {
template <class T, class Fn>
void VisitSubtree(Transform* t, bool includeInactive, Fn&& fn) {
  GameObject* go = t->gameObject();
  if (!includeInactive && !go->activeInHierarchy() && !go->isTemplate()) return;
  fn(go);
  for (Transform* c : t->children()) VisitSubtree<T>(c, includeInactive, fn);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  detail::VisitSubtree<T>(transform_, includeInactive, [&](GameObject* go) {
    if (!found) found = go->GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::VisitSubtree<T>(transform_, includeInactive, [&](GameObject* go) {
    for (T* c : go->GetComponents<T>()) out.push_back(c);
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/scene/fields.h"

namespace engine {
template <class T>
void FieldCodec<Handle<T>>::Assign(Handle<T>& h, GameObject* go, LoadContext& ctx, const std::string& f,
                                   const std::string& path) {
  if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
    h = go;
  } else if constexpr (std::is_same_v<T, Transform>) {
    h = go->transform();
  } else {
    T* c = go->GetComponent<T>();
    if (!c) return CodecError(ctx, f, "the object at \"" + path + "\" has no component of the field's type");
    h = c;
  }
}
// "A/B/C" from its scene root, for messages and debug display.
std::string PathOf(const GameObject* go);

}  // namespace engine
