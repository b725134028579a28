/*
 * Gives access to the current scene's in-level screen manager and runs the delayed verdict on a
 * level.
 */
#include "tugwick/level/gaming_ui_manager.h"

#include "engine/scene/world_instance.h"
#include "tugwick/level/game_controller.h"

namespace Tugwick::UI {

IGamingUIManager* IGamingUIManager::Instance() { return engine::WorldInstance<IGamingUIManager>::Get(); }

void IGamingUIManager::SetInstance(IGamingUIManager* m, engine::Component* owner) {
  engine::WorldInstance<IGamingUIManager>::Set(m, owner);
}

engine::Routine IGamingUIManager::WaitForJudgeGame(float time, bool isClear) {
  co_await engine::WaitForSeconds(time);
  // The controller is looked up after the wait because the scene may have changed meanwhile;
  // without one, nothing is judged.
  if (GameController* gc = GameController::Instance()) gc->JudgeGame(isClear);
}

}  // namespace Tugwick::UI
