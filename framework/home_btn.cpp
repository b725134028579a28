/*
 * Leads to the home scene by two routes: a click listener added once in Start, and an Escape check
 * made in each Update.
 */
#include "framework/home_btn.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "framework/ui_manager.h"

void HomeBtn::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("HomeBtn on \"{}\": no button on the object", gameObject()->name);
    return;
  }
  button->onClick.AddListener([] { engine::SceneManager::LoadScene(HOME_SCENE); });
}

void HomeBtn::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  auto* ui = GameExtension::UIManager::Instance();
  // A true result means a panel took the key, so the scene stays; false, or no manager, falls
  // through to the load.
  if (ui && ui->ClosePanel(0.25f)) return;
  engine::SceneManager::LoadScene(HOME_SCENE);
}
