/*
 * Hands out digit pictures by index from the one instance that claimed the world's slot and is
 * kept across scenes.
 */
#include "tugwick/ui/number_sprite_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"

namespace Tugwick {

NumberSpriteManager* NumberSpriteManager::Instance() { return engine::WorldInstance<NumberSpriteManager>::Get(); }

void NumberSpriteManager::Awake() {
  if (engine::WorldInstance<NumberSpriteManager>::Claim(this)) engine::DontDestroyOnLoad(gameObject());
}

std::shared_ptr<engine::Sprite> NumberSpriteManager::GetNumberSprite(int index) const {
  // The bound is the configured list, not ten: with 8 entries, index 8 is logged and gives null,
  // so callers must accept null.
  if (index < 0 || index >= static_cast<int>(numberSprites.size())) {
    engine::Log::Error("NumberSpriteManager: no picture for the digit {}", index);
    return nullptr;
  }
  return numberSprites[static_cast<size_t>(index)];
}

}  // namespace Tugwick
