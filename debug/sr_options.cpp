/*
 * Gives the debug panel its Tugwick level jumps and a read-out of the game's state. LastLevel and
 * the ToLevel actions end in StoreLevelAndRestart, which stores a level counted from 0 and
 * restarts the controller if there is one. NextLevel stores nothing itself and leaves the step to
 * the running controller. The game's singletons are looked up on each use and checked for null.
 */
#include "debug/sr_options.h"

#include "engine/core/log.h"
#include "engine/platform/debug_panel.h"
#include "engine/scene/world.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"

using Tugwick::GameConfigHolder;
using Tugwick::GameController;
using Tugwick::GameDataManager;

namespace {

int LevelCount() {
  GameConfigHolder* holder = GameConfigHolder::Instance();
  return holder ? holder->levelGameConfig.LevelCount() : 0;
}

// What the "Tugwick" inspector shows: the running mode and level, and the stored one.
engine::Json ReadTugwick() {
  const std::shared_ptr<Tugwick::IGameStrategy>& strategy = GameController::gameStrategy();
  GameController* gc = GameController::Instance();
  GameDataManager* data = GameDataManager::Instance();
  engine::Json out;
  // Any strategy that is not a challenge is reported as "LevelGameStrategy".
  out["gameStrategy"] = !strategy                                                       ? "none"
                        : dynamic_cast<Tugwick::ChallengeGameStrategy*>(strategy.get()) ? "ChallengeGameStrategy"
                                                                                        : "LevelGameStrategy";
  // Absent values are written as null, so the read-out keeps the same keys in every state.
  out["LevelID"] = strategy ? engine::Json(strategy->LevelID()) : engine::Json(nullptr);
  out["level"] = strategy ? engine::Json(strategy->LevelConfig().name) : engine::Json(nullptr);
  out["LeftMove"] = gc ? engine::Json(gc->LeftMove()) : engine::Json(nullptr);
  out["TUGWICK_LAST_LEVEL"] = data ? engine::Json(data->LastLevel->Get()) : engine::Json(nullptr);
  out["LevelCount"] = LevelCount();
  return out;
}

}  // namespace

SROptions& SROptions::Current() { return engine::World::Current().Local<SROptions>(); }

void SROptions::AddToDebugPanel(engine::World& world) {
  // Taken from the given world, which need not be the current one. The actions capture this
  // pointer, so the object must live as long as the panel can call them.
  SROptions* o = &world.Local<SROptions>();
  auto& panel = world.System<engine::DebugPanel>();
  panel.AddOptions("SROptions")
      .Action("LastLevel", [o] { o->LastLevel(); })
      .Action("NextLevel", [o] { o->NextLevel(); })
      .Action("ToLevel1", [o] { o->ToLevel1(); })
      .Action("ToLevel50", [o] { o->ToLevel50(); })
      .Action("ToLevel93", [o] { o->ToLevel93(); })
      .Action(
          "ToLevel", [o](int id) { o->ToLevel(id); }, 1);
  panel.AddInspector("Tugwick", ReadTugwick);
}

void SROptions::LastLevel() {
  const std::shared_ptr<Tugwick::IGameStrategy>& strategy = GameController::gameStrategy();
  int id = strategy ? strategy->LevelID() : 0;
  // Wraps round from the first level: with 120 levels, id 0 becomes 120 and 119 is stored, while
  // id 5 stores 4. Having no strategy counts as id 0.
  if (id <= 0) id = LevelCount();
  StoreLevelAndRestart(id - 1, "LastLevel");
}

void SROptions::NextLevel() {
  GameController* gc = GameController::Instance();
  if (!gc) {
    engine::Log::Warning("SROptions.NextLevel: no Tugwick level is running");
    return;
  }
  engine::Log::Info("SROptions.NextLevel");
  gc->NextLevel();
}

void SROptions::ToLevel(int id) { StoreLevelAndRestart(id - 1, "ToLevel"); }

void SROptions::StoreLevelAndRestart(int level, const char* action) {
  GameDataManager* data = GameDataManager::Instance();
  if (!data) {
    engine::Log::Warning("SROptions.{}: the Tugwick data holder is not loaded; nothing stored", action);
    return;
  }
  // Stored before the restart, so that the restarted level can pick up the new value.
  data->SetLevel(level);
  GameController* gc = GameController::Instance();
  engine::Log::Info("SROptions.{}: stored level {}{}", action, level, gc ? "; restarting" : " for the next level mode");
  if (gc) gc->Restart();
}
