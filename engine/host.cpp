// Placeholder until this service is written.
#include "engine/host.h"

namespace engine {
HostBridge::~HostBridge() = default;

}  // namespace engine
