// Every move between the menu ("Main") and a level attempt ("Level"), resetting the per-attempt
// player state on the way, and the loading screen that covers the menu until the tables are in.
#pragma once

#include <string>

#include "engine/fields.h"
#include "engine/routine.h"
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

namespace GamePlay {

class Loading : public engine::Component {
 public:
  float progress = 0;  // fill
  std::string authorText;
  bool authorShown = false;
  // The rights-holder notice: a setting of the scene, not of the code.
  std::string rightsNotice = "© 2026 Pocket Duo";

  engine::Routine Load();
  static void Describe(engine::Fields<Loading>& f) { f.Field("rightsNotice", &Loading::rightsNotice); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace GamePlay
