/*
 * Creates scene objects through the current world, attaches components to them and finds them
 * again by path or tag. Both AddComponent forms end in Attach, which sets a component's owner and
 * type before the world hears of it. Templates take the same route but stop short of the world.
 * The searches skip destroyed and inactive objects and return plain pointers; ownership stays with
 * the world.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/world.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, TransformKind kind) {
  return World::Current().CreateObject(std::move(name), parent, kind);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || IsDestroyed()) return;
  activeSelf_ = value;
  if (!isTemplate_) World::Current().RefreshActive(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  assert(type.create && "this component type cannot be made by name");
  auto c = type.create();
  Component* raw = c.get();
  Attach(std::move(c), &type);
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // The template AddComponent passes null; typeid on the dereferenced pointer then gives the
  // concrete class, not Component.
  raw->typeInfo_ = type ? type : TypeRegistry::Get().Find(std::type_index(typeid(*raw)));
  components_.push_back(std::move(c));
  if (isTemplate_) return;
  World& w = World::Current();
  // Registration comes before the awake call, and the component is already in components_, so its
  // own GetComponent calls can find it there.
  w.RegisterComponent(raw);
  if (activeInHierarchy_) w.CallAwakeAndEnable(raw);
}

static GameObject* FindUnder(const std::vector<GameObject*>& roots, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (r->IsDestroyed() || r->name != head) continue;
    if (slash == std::string_view::npos) return r;
    // For "A/B/C" the head is "A" and "B/C" goes to the transform. A root named A without that
    // child does not end the search; the next root is tried.
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  for (Scene* s : World::Current().loadedScenes()) {
    GameObject* go = FindUnder(s->rootObjects(), path);
    if (go && go->activeInHierarchy()) return go;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  for (auto& go : World::Current().allObjects())
    if (!go->IsDestroyed() && go->activeInHierarchy() && go->tag == t) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  for (auto& go : World::Current().allObjects())
    if (!go->IsDestroyed() && go->activeInHierarchy() && go->tag == t) out.push_back(go.get());
  return out;
}

std::string PathOf(const GameObject* go) {
  std::string p = go->name;
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

}  // namespace engine
