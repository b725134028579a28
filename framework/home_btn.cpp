/*
 * Wires one button to load the home scene, by click or by back key.
 */
#include "framework/home_btn.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "framework/back_key.h"

void HomeBtn::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("HomeBtn on \"{}\": no button on the object", gameObject()->name);
    // Leaves before SetStepBack, so without a button the back key is not wired either.
    return;
  }
  button->onClick.AddListener([] { engine::SceneManager::LoadScene(HOME_SCENE); });
  GameExtension::BackKey::SetStepBack(this, [] { engine::SceneManager::LoadScene(HOME_SCENE); });
}
