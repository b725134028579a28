// The cover layer the phone's host can raise over every screen (while it shows something of its
// own); it survives scene loads. It is the bridge's cover layer (PlatformManager::ShowCover), and
// host messages reach ShowCover and CloseCover by name.
#pragma once

#include "ads/platform_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/mono_singleton.h"

namespace UI {

class PersistentUIManager : public Utilities::MonoSingleton<PersistentUIManager>, public ICoverLayer {
 public:
  engine::Handle<engine::GameObject> cover;
  engine::Handle<engine::GameObject> GetGoldPanel;  // kept for the scenes; nothing uses it

  void ShowCover() override;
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
