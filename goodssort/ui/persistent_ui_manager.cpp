/*
 * Keeps one cover layer across scene loads: an instance whose singleton claim fails is neither
 * kept nor registered with PlatformManager.
 */
#include "goodssort/ui/persistent_ui_manager.h"

#include "engine/scene/world.h"

namespace UI {

void PersistentUIManager::Awake() {
  if (!ClaimSingleton()) return;
  engine::DontDestroyOnLoad(gameObject());
  PlatformManager::SetCoverLayer(this);
}

void PersistentUIManager::ShowCover() { ShowPanel(cover.get(), true); }
void PersistentUIManager::CloseCover() { ShowPanel(cover.get(), false); }

void PersistentUIManager::ShowPanel(engine::GameObject* panel, bool isShow) {
  if (panel) panel->SetActive(isShow);
}

}  // namespace UI
