// Placeholder until this service is written.
#include "engine/tween.h"

namespace engine {
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
}  // namespace engine
