/*
 * Waking activates the listed objects one by one, skipping empty handles.
 */
#include "startup/game_entry.h"

#include "engine/scene/game_object.h"

namespace Game {

void GameEntry::Awake() {
  for (auto& go : gameObjects)
    if (go) go->SetActive(true);
}

}  // namespace Game
