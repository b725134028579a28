/*
 * Adds two groups of actions to the world's debug panel that push a running level to an ending.
 * Each action looks up its game's singletons when pressed, through RunningGoodsSort or
 * RunningTugwick, so the registered lambdas hold no pointers that could go stale. A null from
 * either helper has already been logged under the action's name, and the action then just stops.
 */
#include "debug/level_endings.h"

#include "engine/core/log.h"
#include "engine/platform/debug_panel.h"
#include "engine/scene/world.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/time_manager.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/tugwick_level.h"
#include "tugwick/ui/challenge_ui_manager.h"

namespace LevelEndings {

namespace {

// The Goods Sort level's clocks once its board is dealt; null (logged) otherwise.
GamePlay::Time::TimeManager* RunningGoodsSort(const char* action) {
  auto* level = Level::LevelManager::Instance();
  auto* clocks = GamePlay::Time::TimeManager::Instance();
  // A level object alone is not enough: until isLevelInited is set the action is refused.
  if (level && level->isLevelInited && clocks) return clocks;
  engine::Log::Warning("LevelEndings.GoodsSort.{}: no Goods Sort level is running", action);
  return nullptr;
}

Tugwick::GameController* RunningTugwick(const char* action) {
  Tugwick::GameController* gc = Tugwick::GameController::Instance();
  if (gc && gc->Level) return gc;
  engine::Log::Warning("LevelEndings.Tugwick.{}: no Tugwick level is running", action);
  return nullptr;
}

}  // namespace

void AddToDebugPanel(engine::World& world) {
  auto& panel = world.System<engine::DebugPanel>();
  panel.AddOptions("GoodsSort")
      .Action("TimeRunsOut",
              [] {
                if (auto* clocks = RunningGoodsSort("TimeRunsOut")) clocks->levelTimeCalculator.Set(0, 1);
              })
      .Action("NoMoveLeft", [] {
        // The clocks serve only as the test here; the failure goes through the game's static
        // event.
        if (RunningGoodsSort("NoMoveLeft")) Utilities::UEventHandler::OnGameFail();
      });
  panel.AddOptions("Tugwick")
      .Action("TimeRunsOut",
              [] {
                auto* challenge = Tugwick::UI::ChallengeUIManager::Instance();
                // Checked before the challenge, so with neither present only the missing level is
                // logged.
                if (!RunningTugwick("TimeRunsOut")) return;
                if (!challenge) {
                  engine::Log::Warning("LevelEndings.Tugwick.TimeRunsOut: only a challenge has a countdown");
                  return;
                }
                challenge->leftSecond = 1;
              })
      .Action("NoMoveLeft",
              [] {
                if (auto* gc = RunningTugwick("NoMoveLeft")) {
                  // Zeroed before GameFail, so the failure runs with the move count already used
                  // up.
                  gc->SetMoves(0);
                  gc->GameFail();
                }
              })
      .Action("PullAllOut", [] {
        if (auto* gc = RunningTugwick("PullAllOut")) gc->ForceMoveOutPin(static_cast<int>(gc->Level->Hooks().size()));
      });
}

}  // namespace LevelEndings
