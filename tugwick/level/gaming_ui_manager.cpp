#include "tugwick/level/gaming_ui_manager.h"

#include "engine/scene/world.h"
#include "tugwick/level/game_controller.h"

namespace Tugwick::UI {

namespace {
struct GamingUISlot {
  engine::Handle<engine::Component> owner;
  IGamingUIManager* manager = nullptr;
};
}  // namespace

IGamingUIManager* IGamingUIManager::Instance() {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  auto& slot = w->Local<GamingUISlot>();
  return slot.owner ? slot.manager : nullptr;
}

void IGamingUIManager::SetInstance(IGamingUIManager* m, engine::Component* owner) {
  auto& slot = engine::World::Current().Local<GamingUISlot>();
  slot.owner = owner;
  slot.manager = m;
}

engine::Routine IGamingUIManager::WaitForJudgeGame(float time, bool isClear) {
  co_await engine::WaitForSeconds(time);
  if (GameController* gc = GameController::Instance()) gc->JudgeGame(isClear);
}

}  // namespace Tugwick::UI
