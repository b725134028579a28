/*
 * Holds the current world's map from type key to entry and does the untyped half of the registry:
 * the header's templates build entries and cast them back, while the functions here look up,
 * store, erase and log by key.
 */
#include "framework/singletons.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/type_name.h"

namespace GameExtension {

struct Singletons::Registry {
  std::unordered_map<std::type_index, Entry> sinDic;
};

Singletons::Registry& Singletons::State() { return engine::World::Current().Local<Registry>(); }

// The result points into the map, so it holds only until that key is erased.
const Singletons::Entry* Singletons::Find(std::type_index key) {
  auto& dic = State().sinDic;
  auto it = dic.find(key);
  return it == dic.end() ? nullptr : &it->second;
}

void Singletons::Store(std::type_index key, Entry entry) { State().sinDic.insert_or_assign(key, std::move(entry)); }

void Singletons::Erase(std::type_index key) {
  if (State().sinDic.erase(key) == 0) LogAbsent(key);
}

void Singletons::LogAlreadyPresent(std::type_index key) {
  engine::Log::Error("已存在类型{}的单例", Utilities::QualifiedTypeName(key));
}
void Singletons::LogOverridden(std::type_index key) {
  engine::Log::Info("类型{}的单例已被改变", Utilities::QualifiedTypeName(key));
}
void Singletons::LogAbsent(std::type_index key) {
  engine::Log::Info("不存在类型{}的单例", Utilities::QualifiedTypeName(key));
}

}  // namespace GameExtension
