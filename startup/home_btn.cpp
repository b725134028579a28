/*
 * Gives the click and the Escape key one route back: Escape first tries to close a panel and
 * otherwise clicks the button itself.
 */
#include "startup/home_btn.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/ui/ui.h"
#include "engine/scene/world.h"
#include "framework/ui_manager.h"

namespace UI::Start {

void HomeBtn::Start() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener([] { engine::SceneManager::LoadScene(START_SCENE); });
}

void HomeBtn::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  auto* ui = GameExtension::UIManager::Instance();
  if (ui && ui->ClosePanel(0.25f)) return;
  // Going through Click runs the button's other listeners too; without a Button the scene is
  // loaded directly.
  if (auto* button = GetComponent<engine::Button>())
    button->Click();
  else
    engine::SceneManager::LoadScene(START_SCENE);
}

}  // namespace UI::Start

void RegisterHomeBtn() { engine::Register<UI::Start::HomeBtn>("HomeBtn"); }
