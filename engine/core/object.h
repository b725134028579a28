// Base of everything that lives in a world and can be destroyed, and the handles that refer to it.
// A handle reads empty from the moment its target is destroyed, though the memory is freed later
// (at the end of the frame), so game code never holds a dangling pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared by an object and all handles to it; `target` is cleared when the object is destroyed.
struct Life {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint64_t GetInstanceID() const { return instanceId_; }
  // True from the destroy call on (the object still exists until the end of the frame).
  bool IsDestroyed() const { return life_->target == nullptr; }

 protected:
  // Called by the world when the object is destroyed: every handle reads empty from now on.
  void MarkDestroyed() { life_->target = nullptr; }

 private:
  template <class T>
  friend class Handle;
  friend class World;
  std::shared_ptr<detail::Life> life_;
  uint64_t instanceId_;
};

// A reference to an object that may be destroyed. Empty when default-built, when made from a
// null pointer, or once the target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : life_(p ? static_cast<const Object*>(p)->life_ : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Handle(const Handle<U>& o) : life_(o.life_) {}

  T* get() const {
    if (!life_ || !life_->target) return nullptr;
    return static_cast<T*>(life_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // Reinterprets the handle as a handle to a derived type; empty when the target is not a U.
  template <class U>
  Handle<U> As() const {
    Handle<U> h;
    if (dynamic_cast<U*>(get())) h.life_ = life_;
    return h;
  }

 private:
  template <class U>
  friend class Handle;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
