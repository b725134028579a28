#include "tugwick/level/loading_screen.h"

#include "engine/scene/world.h"

namespace Tugwick {

namespace {
struct LoadingScreenSlot {
  engine::Handle<engine::Component> owner;
  LoadingScreen* screen = nullptr;
};
}  // namespace

LoadingScreen* LoadingScreen::Instance() {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  auto& slot = w->Local<LoadingScreenSlot>();
  return slot.owner ? slot.screen : nullptr;
}

void LoadingScreen::StandIn(engine::Component* self) {
  auto& slot = engine::World::Current().Local<LoadingScreenSlot>();
  slot.owner = self;
  slot.screen = this;
}

}  // namespace Tugwick
