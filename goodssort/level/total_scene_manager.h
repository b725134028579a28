// Every move between the menu ("Main") and a level attempt ("Level"), resetting the per-attempt
// player state on the way.
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "framework/mono_singleton.h"

namespace SceneLoad {

class TotalSceneManager : public Utilities::MonoSingleton<TotalSceneManager> {
 public:
  bool isRefresh = false;
  void LoadLevel();
  void LoadLevelContinue();
  void LoadMain();
  void LoadScene(const std::string& sceneName);

 protected:
  void Awake() override;
};

}  // namespace SceneLoad
