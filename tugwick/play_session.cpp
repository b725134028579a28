#include "tugwick/play_session.h"

#include <memory>

#include "engine/platform/prefs.h"
#include "engine/scene/world.h"
#include "tugwick/game_controller.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/ui/gaming_ui_manager.h"

namespace Tugwick {

void PlaySession::StartAt(engine::World& world, int level) {
  RegisterTugwickTypes();
  world.prefs().SetInt("TUGWICK_LAST_LEVEL", level - 1);
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  world.LoadScene("LevelGame");
}

void PlaySession::NextLevel(bool won) {
  if (UI::IGamingUIManager* ui = UI::IGamingUIManager::Instance()) won ? ui->CloseClearPanel() : ui->CloseFailPanel();
  if (GameController* gc = GameController::Instance()) gc->NextLevel();
}

}  // namespace Tugwick
