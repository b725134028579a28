// The cover layer the phone's host can raise over every screen (while it shows something of its
// own); it survives scene loads. Host messages reach ShowCover and CloseCover by name.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/mono_singleton.h"

namespace UI {

class PersistentUIManager : public Utilities::MonoSingleton<PersistentUIManager> {
 public:
  engine::Handle<engine::GameObject> cover;
  engine::Handle<engine::GameObject> GetGoldPanel;  // kept for the scenes; nothing uses it

  void ShowCover();
  void CloseCover();
  void ShowPanel(engine::GameObject* panel, bool isShow);

  static void Describe(engine::Fields<PersistentUIManager>& f) {
    f.Field("cover", &PersistentUIManager::cover).Field("GetGoldPanel", &PersistentUIManager::GetGoldPanel);
    f.Method("ShowCover", &PersistentUIManager::ShowCover).Method("CloseCover", &PersistentUIManager::CloseCover);
  }

 protected:
  void Awake() override;
};

}  // namespace UI
