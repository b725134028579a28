// The timed native ad of a level scene: once the remote switches are there, one native
// interstitial every `levelInterInterval` seconds of game time (PlatformManager::ShowLevelNative
// decides whether it may show). The first frame after the start and after ResetAdTimer qualifies.
#pragma once

#include "engine/scene/fields.h"
#include "framework/mono_singleton.h"

namespace PlatformSDK {

class LevelADManager : public Utilities::MonoSingleton<LevelADManager> {
 public:
  float timeCounter = 0;  // seconds since the last level native ad

  // Makes the next frame show the level ad (a new level, a restart).
  void ResetAdTimer();

  static void Describe(engine::Fields<LevelADManager>&) {}

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace PlatformSDK
