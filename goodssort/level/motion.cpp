/*
 * Moves and fades goods frame by frame in routines owned by the good. Each MoveGood call raises
 * the good's moveGeneration, and an older MoveIE stops when it sees that its own number is out of
 * date. Fades have no such check.
 */
#include "goodssort/level/motion.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "goodssort/level/good.h"

namespace GoodsSort {

namespace {
// Fast start and slow finish: halfway through the time, 0.75 of the distance is covered.
float EaseOutQuad(float t) { return 1 - (1 - t) * (1 - t); }

engine::Routine MoveIE(GamePlay::Good* good, engine::Vector3 to, float seconds, MoveSpace space, int generation) {
  engine::Transform* t = good->transform();
  engine::Vector3 from = space == MoveSpace::Local ? t->localPosition.get() : t->position();
  // Counts routines, not goods: a superseded move is still included until its next frame, when it
  // leaves the loop and takes itself off.
  ++good->movingCount;
  float elapsed = 0;
  while (true) {
    co_await engine::NextFrame();
    if (good->moveGeneration != generation) break;
    elapsed += engine::Time::deltaTime();
    // A duration of zero or less gives 1, so the good lands after one frame without a division by
    // zero.
    float k = seconds <= 0 ? 1 : std::min(1.0f, elapsed / seconds);
    engine::Vector3 p = engine::Vector3::LerpUnclamped(from, to, EaseOutQuad(k));
    if (space == MoveSpace::Local)
      t->localPosition = p;
    else
      t->SetPosition(p);
    if (k >= 1) break;
  }
  --good->movingCount;
}

engine::Routine FadeIE(GamePlay::Good* good, engine::Color to, float seconds) {
  engine::Color from = good->mat.color;
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    good->mat.color = engine::Color::Lerp(from, to, seconds <= 0 ? 1 : elapsed / seconds);
    good->ApplyLook();
  }
  good->mat.color = to;
  good->ApplyLook();
}
}  // namespace

engine::RoutineHandle MoveGood(GamePlay::Good* good, engine::Vector3 to, float seconds, MoveSpace space) {
  int generation = ++good->moveGeneration;
  return good->StartCoroutine(MoveIE(good, to, seconds, space, generation));
}

void FadeGoodColor(GamePlay::Good* good, engine::Color to, float seconds) {
  good->StartCoroutine(FadeIE(good, to, seconds));
}

}  // namespace GoodsSort
