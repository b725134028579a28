/*
 * Gives each named event of the hub its storage in the current world. Every accessor goes through
 * Events(), which finds the world's one HubEvents, and returns a reference to a member, so adding,
 * removing and raising all act on the same event object. A subscriber must be removed while the
 * world it was added in is current; otherwise the removal looks in another world's events.
 */
#include "goodssort/data/u_event_handler.h"

#include "engine/scene/world.h"

namespace Utilities {

namespace {
// The hub's events in the current world.
struct HubEvents {
  MulticastEvent<> checkContainer;
  MulticastEvent<int> hintClearGood;
  MulticastEvent<float> frozenTime;
  MulticastEvent<> levelPass;
  MulticastEvent<int> startCombo;
  MulticastEvent<> stopCombo;
  MulticastEvent<> onCombo;
  MulticastEvent<> healthChange;
  // Carries a position and the shelf as a bare pointer, which gives listeners no ownership of it.
  MulticastEvent<engine::Vector3, GamePlay::Container*> generateDanTui;
  MulticastEvent<> dragSuccess;
  MulticastEvent<> levelFinishedPanel;
  MulticastEvent<> gameFail;
  MulticastEvent<> leaveLevel;
  MulticastEvent<> goldChange;
  MulticastEvent<> enterLevel;
  MulticastEvent<> levelProgressChange;
  MulticastEvent<int> newGoodsUnlocked;
  MulticastEvent<> lifeSpentFromFull;
  MulticastEvent<> healthTimeTick;
};

// The world is looked up on every call and nothing is kept in a static, which is what separates
// the subscribers of one world from those of another. A reference obtained here should not be held
// across a change of world.
HubEvents& Events() { return engine::World::Current().Local<HubEvents>(); }
}  // namespace

MulticastEvent<>& UEventHandler::CheckContainer() { return Events().checkContainer; }
MulticastEvent<int>& UEventHandler::HintClearGood() { return Events().hintClearGood; }
MulticastEvent<float>& UEventHandler::FrozenTime() { return Events().frozenTime; }
MulticastEvent<>& UEventHandler::LevelPass() { return Events().levelPass; }
MulticastEvent<int>& UEventHandler::StartCombo() { return Events().startCombo; }
MulticastEvent<>& UEventHandler::StopCombo() { return Events().stopCombo; }
MulticastEvent<>& UEventHandler::OnCombo() { return Events().onCombo; }
MulticastEvent<>& UEventHandler::HealthChange() { return Events().healthChange; }
MulticastEvent<engine::Vector3, GamePlay::Container*>& UEventHandler::GenerateDanTui() {
  return Events().generateDanTui;
}
MulticastEvent<>& UEventHandler::DragSuccess() { return Events().dragSuccess; }
MulticastEvent<>& UEventHandler::LevelFinishedPanel() { return Events().levelFinishedPanel; }
MulticastEvent<>& UEventHandler::GameFail() { return Events().gameFail; }
MulticastEvent<>& UEventHandler::LeaveLevel() { return Events().leaveLevel; }
MulticastEvent<>& UEventHandler::GoldChange() { return Events().goldChange; }
MulticastEvent<>& UEventHandler::EnterLevel() { return Events().enterLevel; }
MulticastEvent<>& UEventHandler::LevelProgressChange() { return Events().levelProgressChange; }
MulticastEvent<int>& UEventHandler::NewGoodsUnlocked() { return Events().newGoodsUnlocked; }
MulticastEvent<>& UEventHandler::LifeSpentFromFull() { return Events().lifeSpentFromFull; }
MulticastEvent<>& UEventHandler::HealthTimeTick() { return Events().healthTimeTick; }

}  // namespace Utilities
