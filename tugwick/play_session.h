// What an automatic player does outside a level: opens level mode at a chosen level and, once a
// level has ended, goes on to the next one as the ended level's panel would.
#pragma once

namespace engine {
class World;
}

namespace Tugwick {

struct PlaySession {
  // Registers the game's types, stores `level` (counted from 1) as the one to play and loads the
  // level-mode scene. A level beyond the level list opens the first level (see LevelView).
  static void StartAt(engine::World& world, int level);
  // Registers the game's types and opens the main scene, whose challenge button starts challenge
  // mode (ScreenView::MenuChallengeButton).
  static void OpenMenu(engine::World& world);
  // Closes the ended level's clear or fail panel and loads the level after it.
  static void NextLevel(bool won);
};

}  // namespace Tugwick
