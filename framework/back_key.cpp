/*
 * Holds two pieces of state per world: a stack of closable owners, whose last entry is the top,
 * and a single step-back slot. SetStepBack also creates the listener component that polls Answer
 * every frame. Answer tries the stack, then the panel manager, then the step, and stops at the
 * first that acts.
 */
#include "framework/back_key.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "framework/ui_manager.h"

namespace GameExtension {

namespace {
struct Entry {
  engine::Handle<engine::Object> owner;
  // Compared by address only, so Remove matches without resolving the handle.
  const engine::Object* key;
  std::function<void()> close;
};
std::vector<Entry>& Entries() {
  auto& list = engine::World::Current().Local<std::vector<Entry>>();
  // Destroyed owners are swept on each access, so callers see live entries only.
  std::erase_if(list, [](const Entry& e) { return !e.owner; });
  return list;
}

struct StepBack {
  engine::Handle<const engine::Object> owner;
  std::function<void()> step;
  // -1 matches no frame, so the first press is answered.
  int64_t answeredFrame = -1;
  engine::Handle<engine::GameObject> listener;  // of the current scene
};
StepBack& Step() { return engine::World::Current().Local<StepBack>(); }

// Asks the back key every frame in the scene it was made in.
class BackKeyListener : public engine::Component {
 protected:
  void Update() override { BackKey::Answer(); }
};
}  // namespace

void BackKey::Push(engine::Object* owner, std::function<void()> close) {
  // Keeps one entry per owner: with A, B stored, pushing A again gives B, A.
  Remove(owner);
  Entries().push_back({owner, owner, std::move(close)});
}

void BackKey::Remove(const engine::Object* owner) {
  std::erase_if(Entries(), [owner](const Entry& e) { return e.key == owner; });
}

bool BackKey::CloseTop() {
  auto& list = Entries();
  if (list.empty()) return false;
  std::function<void()> close = list.back().close;  // a copy: the close may change the list
  close();
  return true;
}

void BackKey::SetStepBack(const engine::Object* owner, std::function<void()> step) {
  StepBack& s = Step();
  s.owner = owner;
  s.step = std::move(step);
  // The handle reads empty once the listener is destroyed, so a later screen makes a new one.
  if (!s.listener) {
    engine::GameObject* go = engine::GameObject::Create("BackKey");
    go->AddComponent<BackKeyListener>();
    s.listener = go;
  }
}

void BackKey::Answer() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  StepBack& s = Step();
  if (s.answeredFrame == engine::Time::frameCount()) return;
  // Marked before anything closes, so one press cannot close two layers when several callers ask.
  s.answeredFrame = engine::Time::frameCount();
  if (CloseTop()) return;
  if (UIManager* ui = UIManager::Instance(); ui && ui->BackTop()) return;
  if (s.owner && s.step) s.step();
}

}  // namespace GameExtension
