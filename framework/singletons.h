// A registry of one object per type key, for code that has no scene object to hang a singleton
// on. The key is the type given, or T when none is given. Entries belong to the current world.
// Objects made by GetOrCreate are owned by the registry; registered ones stay owned by their
// caller, and a registered engine object (a component) reads as none once it is destroyed.
//
// Log lines: Register of a present key "已存在类型{0}的单例" (error); Override "类型{0}的单例已被改变";
// Get or Del of an absent key "不存在类型{0}的单例" (information); {0} is the key type's name.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

#include "engine/core/object.h"
#include "engine/scene/world.h"

namespace GameExtension {

class Singletons {
 public:
  Singletons() = delete;

  // The entry for T, made with T's parameterless constructor when there is none.
  template <class T>
  static T* GetOrCreate() {
    static_assert(std::is_default_constructible_v<T>, "GetOrCreate needs a parameterless constructor");
    if (!Find(typeid(T))) Store(typeid(T), MakeEntry<T>(new T(), Ownership::Owned));
    return As<T>(Find(typeid(T)));
  }

  // Adds `instance` unless the key is present (then logs an error and keeps the old entry).
  template <class T>
  static T* Register(T* instance, std::optional<std::type_index> type = std::nullopt) {
    std::type_index key = type.value_or(std::type_index(typeid(T)));
    if (Find(key)) {
      LogAlreadyPresent(key);
      return instance;
    }
    Store(key, MakeEntry<T>(instance, Ownership::Borrowed));
    return instance;
  }

  // Stores `instance` under the key, replacing any entry.
  template <class T>
  static T* Override(T* instance, std::optional<std::type_index> type = std::nullopt) {
    std::type_index key = type.value_or(std::type_index(typeid(T)));
    Store(key, MakeEntry<T>(instance, Ownership::Borrowed));
    LogOverridden(key);
    return instance;
  }

  // Registers a component under T and keeps its object across scene loads; when an entry exists
  // for the instance's own run-time type, deactivates the instance's object instead and returns
  // false.
  template <class T>
  static bool Keep(T* instance) {
    static_assert(std::is_base_of_v<engine::Component, T>, "Keep takes a component");
    if (Find(typeid(*instance))) {
      instance->gameObject()->SetActive(false);
      return false;
    }
    Register<T>(instance);
    engine::DontDestroyOnLoad(instance->gameObject());
    return true;
  }

  // The entry for T (none when it is not a T); logs when there is no entry.
  template <class T>
  static T* Get() {
    const Entry* entry = Find(typeid(T));
    if (!entry) {
      LogAbsent(typeid(T));
      return nullptr;
    }
    return As<T>(entry);
  }

  // Removes the entry for T; logs when there is none.
  template <class T>
  static void Del() {
    Erase(typeid(T));
  }

 private:
  enum class Ownership { Owned, Borrowed };

  struct Entry {
    void* object = nullptr;
    std::type_index storedType = typeid(void);
    std::shared_ptr<void> owned;             // set for objects made by GetOrCreate
    engine::Object* engineObject = nullptr;  // set for engine objects, read through `life`
    engine::Handle<engine::Object> life;
  };
  struct Registry;

  template <class T>
  static Entry MakeEntry(T* instance, Ownership ownership) {
    Entry e;
    e.object = instance;
    e.storedType = typeid(T);
    if (ownership == Ownership::Owned) e.owned = std::shared_ptr<T>(instance);
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      e.engineObject = instance;
      e.life = instance;
    }
    return e;
  }

  // The entry as a T: the stored type itself, or for engine objects any type the object has.
  template <class T>
  static T* As(const Entry* entry) {
    if (!entry) return nullptr;
    if (entry->engineObject) {
      if (!entry->life) return nullptr;  // destroyed
      if constexpr (std::is_base_of_v<engine::Object, T>) return dynamic_cast<T*>(entry->engineObject);
    }
    return entry->storedType == typeid(T) ? static_cast<T*>(entry->object) : nullptr;
  }

  static Registry& State();
  static const Entry* Find(std::type_index key);
  static void Store(std::type_index key, Entry entry);
  static void Erase(std::type_index key);
  static void LogAlreadyPresent(std::type_index key);
  static void LogOverridden(std::type_index key);
  static void LogAbsent(std::type_index key);
};

}  // namespace GameExtension
