#include "framework/home_btn.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "framework/back_key.h"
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
  // One press is answered once, however many home buttons the screen has.
  struct Answered {
    int64_t frame = -1;
  };
  int64_t& answered = engine::World::Current().Local<Answered>().frame;
  if (answered == engine::Time::frameCount()) return;
  answered = engine::Time::frameCount();
  if (GameExtension::BackKey::CloseTop()) return;
  auto* ui = GameExtension::UIManager::Instance();
  if (ui && ui->ClosePanel(0.25f)) return;
  engine::SceneManager::LoadScene(HOME_SCENE);
}
