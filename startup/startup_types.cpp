/*
 * Ties each start-up component type to the string that data files know it by, after the
 * framework's own types. HomeBtn is not among them and has its own RegisterHomeBtn.
 */
#include "startup/startup_types.h"

#include "ads/platform_manager.h"
#include "engine/scene/fields.h"
#include "framework/framework_types.h"
#include "startup/assets_manager.h"
#include "startup/game_entry.h"
#include "startup/start_game_manager.h"
#include "startup/start_loading_ui.h"
#include "startup/start_panel_ui.h"
#include "startup/start_ui_manager.h"

void RegisterStartupTypes() {
  GameExtension::RegisterFrameworkTypes();
  engine::Register<PlatformManager>("PlatformManager");
  engine::Register<Game::StartGameManager>("Game.StartGameManager");
  engine::Register<Game::GameEntry>("Game.GameEntry");
  engine::Register<StartLoadingUI>("StartLoadingUI");
  engine::Register<UI::StartUIMananger>("UI.StartUIMananger");
  engine::Register<UI::AssetsManagement::AssetsManager>("UI.AssetsManagement.AssetsManager");
  // Registered without its namespaces, unlike "Game.GameEntry"; data must use exactly this string.
  engine::Register<UI::Start::StartPanelUI>("StartPanelUI");
}
