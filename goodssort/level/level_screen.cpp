/*
 * Stores, per engine world, the level screen standing in and the function that tells whether a
 * dialog is open, so separate worlds do not share them.
 */
#include "goodssort/level/level_screen.h"

#include "engine/scene/world_instance.h"

namespace GoodsSort {

namespace {
struct DialogAnswer {
  bool (*anyOpen)() = nullptr;
};
}  // namespace

LevelScreen* LevelScreen::Current() { return engine::WorldInstance<LevelScreen>::Get(); }

void LevelScreen::StandIn(engine::Component* self) { engine::WorldInstance<LevelScreen>::Set(this, self); }

// With no current world, or before a function has been given, the answer is false.
bool DialogOpen() {
  engine::World* w = engine::World::CurrentOrNull();
  return w && w->Local<DialogAnswer>().anyOpen && w->Local<DialogAnswer>().anyOpen();
}

void AnswerDialogOpen(bool (*anyOpen)()) { engine::World::Current().Local<DialogAnswer>().anyOpen = anyOpen; }

}  // namespace GoodsSort
