/*
 * Fills and reads the current world's single loading screen slot, so callers need not know the
 * component behind it.
 */
#include "tugwick/level/loading_screen.h"

#include "engine/scene/world_instance.h"

namespace Tugwick {

LoadingScreen* LoadingScreen::Instance() { return engine::WorldInstance<LoadingScreen>::Get(); }

void LoadingScreen::StandIn(engine::Component* self) { engine::WorldInstance<LoadingScreen>::Set(this, self); }

}  // namespace Tugwick
