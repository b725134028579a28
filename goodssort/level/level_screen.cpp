#include "goodssort/level/level_screen.h"

#include "engine/scene/world.h"

namespace GoodsSort {

namespace {
struct ScreenSlot {
  engine::Handle<engine::Component> owner;
  LevelScreen* screen = nullptr;
  bool (*anyDialogOpen)() = nullptr;
};
ScreenSlot& Slot() { return engine::World::Current().Local<ScreenSlot>(); }
}  // namespace

LevelScreen* LevelScreen::Current() {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  ScreenSlot& slot = w->Local<ScreenSlot>();
  return slot.owner ? slot.screen : nullptr;
}

void LevelScreen::StandIn(engine::Component* self) {
  Slot().owner = self;
  Slot().screen = this;
}

bool DialogOpen() {
  engine::World* w = engine::World::CurrentOrNull();
  return w && w->Local<ScreenSlot>().anyDialogOpen && w->Local<ScreenSlot>().anyDialogOpen();
}

void AnswerDialogOpen(bool (*anyOpen)()) { Slot().anyDialogOpen = anyOpen; }

}  // namespace GoodsSort
