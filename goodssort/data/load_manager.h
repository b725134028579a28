// Carries the flag that the tables have been loaded once.
#pragma once

#include "framework/mono_singleton.h"

namespace GamePlay {

class LoadManager : public Utilities::MonoSingleton<LoadManager> {
 public:
  bool isLoaded = false;
};

}  // namespace GamePlay
