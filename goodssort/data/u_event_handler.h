// The goods game's event hub: producers of game facts raise named events, consumers subscribe to
// them, and neither side holds the other. There are no instances; the events belong to the
// current world, so every world (every test) starts with no subscribers.
//
//   UEventHandler::LevelPass().Add(this, &Player::HandleLevelPass);     // when active
//   UEventHandler::LevelPass().Remove(this, &Player::HandleLevelPass);  // when inactive
//   UEventHandler::OnLevelPass();                                       // raise
//
// A raise without subscribers does nothing; failures inside a callback reach the raiser.
#pragma once

#include "engine/core/math.h"
#include "framework/multicast_event.h"

// The shelf (level/container.h); the hub passes it on without looking inside.
namespace GamePlay {
class Container;
}

namespace Utilities {

class UEventHandler {
 public:
  UEventHandler() = delete;

  static MulticastEvent<>& CheckContainer();
  static MulticastEvent<int>& HintClearGood();
  static MulticastEvent<float>& FrozenTime();
  static MulticastEvent<>& LevelPass();
  static MulticastEvent<int>& StartCombo();
  static MulticastEvent<>& StopCombo();
  static MulticastEvent<>& OnCombo();
  static MulticastEvent<>& HealthChange();
  static MulticastEvent<engine::Vector3, GamePlay::Container*>& GenerateDanTui();
  static MulticastEvent<>& DragSuccess();
  static MulticastEvent<>& LevelFinishedPanel();
  static MulticastEvent<>& GameFail();
  static MulticastEvent<>& LeaveLevel();
  static MulticastEvent<>& GoldChange();
  static MulticastEvent<>& EnterLevel();
  // The goods cleared or the stars of the level in play have changed.
  static MulticastEvent<>& LevelProgressChange();
  // The level number of the goods set a level pass has just unlocked.
  static MulticastEvent<int>& NewGoodsUnlocked();
  // A life was spent from full lives: the lives countdown starts again.
  static MulticastEvent<>& LifeSpentFromFull();
  // One second of the lives countdown has passed.
  static MulticastEvent<>& HealthTimeTick();

  static void OnCheckContainer() { CheckContainer().Raise(); }
  static void OnHintClearGood(int starCleared) { HintClearGood().Raise(starCleared); }
  static void OnFrozenTime(float time) { FrozenTime().Raise(time); }
  static void OnLevelPass() { LevelPass().Raise(); }
  static void OnStartCombo(int combo) { StartCombo().Raise(combo); }
  static void OnStopCombo() { StopCombo().Raise(); }
  static void InvokeOnCombo() { OnCombo().Raise(); }
  static void OnHealthChange() { HealthChange().Raise(); }
  static void OnGenerateDanTui(engine::Vector3 pos, GamePlay::Container* container) {
    GenerateDanTui().Raise(pos, container);
  }
  static void OnDragSuccess() { DragSuccess().Raise(); }
  static void OnLevelFinishedPanel() { LevelFinishedPanel().Raise(); }
  static void OnGameFail() { GameFail().Raise(); }
  static void OnLeaveLevel() { LeaveLevel().Raise(); }
  static void OnGoldChange() { GoldChange().Raise(); }
  static void OnEnterLevel() { EnterLevel().Raise(); }
  static void OnLevelProgressChange() { LevelProgressChange().Raise(); }
  static void OnNewGoodsUnlocked(int level) { NewGoodsUnlocked().Raise(level); }
  static void OnLifeSpentFromFull() { LifeSpentFromFull().Raise(); }
  static void OnHealthTimeTick() { HealthTimeTick().Raise(); }
};

}  // namespace Utilities
