// Lives for the whole run and asks the host to log the player in once: at once in a blocked
// region, else when the remote switches say so. Without a region answer, or (outside blocked
// regions) without the switches, no login is asked for.
#pragma once

#include "engine/core/routine.h"
#include "framework/mono_singleton.h"

namespace Game {

class StartGameManager : public Utilities::MonoSingleton<StartGameManager> {
 public:
  engine::Routine LoginIE();

 protected:
  void Start() override;
};

}  // namespace Game
