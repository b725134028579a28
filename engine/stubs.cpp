// Placeholder bodies of services still being written.
#include "engine/audio.h"
#include "engine/host.h"
#include "engine/physics.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/web.h"

namespace engine {
// Stepping physics, tweens, input or audio through these bodies does nothing: the time passed in
// is ignored, no state changes, and each defaulted destructor just runs its members' own.
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
UISystem::~UISystem() = default;
void UISystem::ProcessInput() {}
AudioSystem::~AudioSystem() = default;
void AudioSystem::Update(float) {}
WebClient::~WebClient() = default;
HostBridge::~HostBridge() = default;
}  // namespace engine
