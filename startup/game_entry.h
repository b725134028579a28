// Switches on the start scene's objects, in list order, when it wakes.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace Game {

class GameEntry : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> gameObjects;

  static void Describe(engine::Fields<GameEntry>& f) { f.Field("gameObjects", &GameEntry::gameObjects); }

 protected:
  void Awake() override;
};

}  // namespace Game
