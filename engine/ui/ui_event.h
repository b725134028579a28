// A widget event: runtime listeners added in code, and persistent listeners from data files that
// call a method (registered with Fields::Method) on a component of a named object:
//
//   "onClick": [{"target": "Canvas/PausePanel", "method": "ClickPause"},
//               {"target": "Canvas/Hud", "method": "ShowHint", "arg": "hello"}]
//
// Persistent targets are resolved once, when the file is read; a copy of a template points its
// persistent listeners at the copies of targets inside the copied tree. Invoke calls persistent
// listeners first, then runtime ones, in the order they were added. A listener bound to an object
// (AddListener(obj, &T::Method)) is skipped once that object is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/fields.h"

namespace engine {

class Component;

// One listener from a data file: a method of a component, with an optional string argument.
struct PersistentCall {
  Handle<Component> target;
  const MethodInfo* method = nullptr;
  std::string methodName;
  std::string arg;
  void Call() const;  // nothing when the target is gone
};

using ListenerId = uint64_t;

namespace detail {
ListenerId NextListenerId();
// Reads and shows the persistent listener list of any event type.
void LoadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, LoadContext& ctx, const std::string& field);
Json ShowPersistentCalls(const std::vector<PersistentCall>& calls);
void CopyPersistentCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst, CopyContext& ctx);
}  // namespace detail

template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId AddListener(Fn fn) {
    ListenerId id = detail::NextListenerId();
    listeners_.push_back({id, std::move(fn), nullptr, false, nullptr, {}});
    return id;
  }
  // A method of an object; RemoveListener(obj, &T::Method) takes it off again.
  template <class T>
  ListenerId AddListener(T* obj, void (T::*method)(Args...)) {
    ListenerId id = detail::NextListenerId();
    Listener l{id, [obj, method](Args... a) { (obj->*method)(a...); }, obj, false, nullptr, MethodKey(method)};
    if constexpr (std::is_base_of_v<Object, T>) {
      l.bound = true;
      l.life = obj;
    }
    listeners_.push_back(std::move(l));
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  template <class T>
  void RemoveListener(T* obj, void (T::*method)(Args...)) {
    std::string key = MethodKey(method);
    std::erase_if(listeners_, [&](const Listener& l) { return l.owner == obj && l.methodKey == key; });
  }
  // Removes the runtime listeners; persistent ones from data files stay.
  void RemoveAllListeners() { listeners_.clear(); }

  void Invoke(Args... args) {
    for (const PersistentCall& p : persistent_) p.Call();
    // A copy: listeners may add or remove listeners (or destroy this event's owner) while running.
    std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
      if (l.bound && !l.life) continue;
      l.fn(args...);
    }
  }

  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }

 private:
  struct Listener {
    ListenerId id;
    Fn fn;
    const void* owner;
    bool bound;
    Handle<Object> life;
    std::string methodKey;
  };
  template <class M>
  static std::string MethodKey(M method) {
    return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
  }
  std::vector<PersistentCall> persistent_;
  std::vector<Listener> listeners_;
};

template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
  static void Load(const Json& j, UIEvent<Args...>& e, LoadContext& ctx, const std::string& f) {
    detail::LoadPersistentCalls(j, e.persistentCalls(), ctx, f);
  }
  // Persistent listeners are copied (targets inside the copied tree remapped); runtime ones are not.
  static void Copy(const UIEvent<Args...>& s, UIEvent<Args...>& d, CopyContext& ctx) {
    detail::CopyPersistentCalls(s.persistentCalls(), d.persistentCalls(), ctx);
  }
  static Json Show(const UIEvent<Args...>& e) { return detail::ShowPersistentCalls(e.persistentCalls()); }
};

}  // namespace engine
