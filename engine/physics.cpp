// Placeholder until this service is written.
#include "engine/physics.h"

namespace engine {
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
}  // namespace engine
namespace engine { void RegisterPhysicsTypes() {} }
