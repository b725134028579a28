// The components of one type that are enabled on active objects, in the order they became so.
// A type keeps its list by calling Add in OnEnable and Remove in OnDisable; readers that run every
// frame (the renderer, Camera::main) or on every deal then walk their few entries instead of
// scanning every component of the world as FindObjectsOfType does.
//
//   void MeshRenderer::OnEnable() { EnabledComponents<MeshRenderer>::Add(this); }
//   void MeshRenderer::OnDisable() { EnabledComponents<MeshRenderer>::Remove(this); }
//   for (MeshRenderer* r : EnabledComponents<MeshRenderer>::List(world)) ...
#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"

namespace engine {

template <class T>
class EnabledComponents {
 public:
  static const std::vector<T*>& List(World& world) { return world.Local<EnabledComponents>().list_; }
  static const std::vector<T*>& List() { return List(World::Current()); }
  static void Add(T* c) { Mutable().push_back(c); }
  static void Remove(T* c) {
    std::vector<T*>& list = Mutable();
    // The latest are the likeliest to go (effects, the goods of a layer).
    auto it = std::find(list.rbegin(), list.rend(), c);
    if (it != list.rend()) list.erase(std::next(it).base());
  }

 private:
  static std::vector<T*>& Mutable() { return World::Current().Local<EnabledComponents>().list_; }
  std::vector<T*> list_;
};

}  // namespace engine
