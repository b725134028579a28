// Timed moves and colour fades of goods, run as routines on the good itself so they end with it.
// A newer move of the same good supersedes an older one (the later move decides the position).
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace GamePlay {
class Good;
}

namespace GoodsSort {

enum class MoveSpace { Local, World };

// Moves the good to `to` over `seconds` of game time (linear ease-out).
engine::RoutineHandle MoveGood(GamePlay::Good* good, engine::Vector3 to, float seconds, MoveSpace space);
// Fades the good's material colour to `to` over `seconds`.
void FadeGoodColor(GamePlay::Good* good, engine::Color to, float seconds);

}  // namespace GoodsSort
