/*
 * Keeps the close callbacks in one vector per world, used as a stack whose back is the top; each
 * public call reaches it through Entries(), which first drops entries whose owner is gone.
 */
#include "framework/back_key.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/world.h"

namespace GameExtension {

namespace {
struct Entry {
  engine::Handle<engine::Object> owner;
  const engine::Object* key;
  std::function<void()> close;
};
std::vector<Entry>& Entries() {
  auto& list = engine::World::Current().Local<std::vector<Entry>>();
  std::erase_if(list, [](const Entry& e) { return !e.owner; });
  return list;
}
}  // namespace

void BackKey::Push(engine::Object* owner, std::function<void()> close) {
  Remove(owner);
  Entries().push_back({owner, owner, std::move(close)});
}

void BackKey::Remove(const engine::Object* owner) {
  std::erase_if(Entries(), [owner](const Entry& e) { return e.key == owner; });
}

bool BackKey::CloseTop() {
  auto& list = Entries();
  if (list.empty()) return false;
  // Copied out and popped before it runs, so a callback that pushes or removes entries works on a
  // list that no longer holds this one.
  std::function<void()> close = list.back().close;
  list.pop_back();
  close();
  return true;
}

}  // namespace GameExtension
