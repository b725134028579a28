// What an automatic player does outside a level, as a player with a full wallet would: opens the
// level scene at a chosen level, waits for the tables, buys lives, and goes on past a level it
// has given up.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace GoodsSort {

enum class TablesState { Loading, Loaded, Failed };

struct PlaySession {
  // Registers the game's types, stores `level` (counted from 1) as the one to play and loads the
  // level scene. Levels beyond the level table are played on random rows of it, as in the game.
  static void StartAt(engine::World& world, int level);
  // Whether the tables have arrived (they come through a worker thread); `error` says why not.
  // Failed once the level scene is up without its data manager (it did not build): asked after
  // the frame that builds the scene StartAt asked for.
  static TablesState Tables(std::string& error);
  // Loads the level the game stands at (the next one after a win, the same after a loss) with
  // the lives refilled.
  static void LoadNextAttempt();
  // The game goes on at the level after `level`, which was not won.
  static void GiveUp(int level);
};

}  // namespace GoodsSort
