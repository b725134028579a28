// Debug panel actions that bring the running level of either game to one of its endings at once,
// by the game's own way there (for testers, and for the window checks, which run them by name):
//   "GoodsSort": TimeRunsOut (one second left on the countdown), NoMoveLeft (the board is full).
//   "Tugwick":   TimeRunsOut (the challenge's countdown at one second), NoMoveLeft (the moves are
//                used up), PullAllOut (every hook sent out, so the level clears).
// Without a running level of that game an action logs so and does nothing.
#pragma once

namespace engine {
class World;
}

namespace LevelEndings {

void AddToDebugPanel(engine::World& world);

}  // namespace LevelEndings
