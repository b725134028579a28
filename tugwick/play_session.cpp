#include "tugwick/play_session.h"

#include <memory>

#include "engine/scene/world.h"
#include "framework/pref_data.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/register_tugwick_types.h"

namespace Tugwick {

void PlaySession::StartAt(engine::World& world, int level) {
  RegisterTugwickTypes();
  // Stored counted from 0, so level 5 is saved as 4.
  GameExtension::PrefInt("TUGWICK_LAST_LEVEL").SetValue(level - 1);
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  world.LoadScene("LevelGame");
}

void PlaySession::OpenMenu(engine::World& world) {
  RegisterTugwickTypes();
  world.LoadScene("MainScene");
}

void PlaySession::NextLevel(bool won) {
  // The panel closes before the controller moves on; either step is skipped when its object is
  // absent.
  if (UI::IGamingUIManager* ui = UI::IGamingUIManager::Instance()) won ? ui->CloseClearPanel() : ui->CloseFailPanel();
  if (GameController* gc = GameController::Instance()) gc->NextLevel();
}

}  // namespace Tugwick
