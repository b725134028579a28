// Placeholder until this service is written.
#include "engine/web.h"

namespace engine {
WebClient::~WebClient() = default;

}  // namespace engine
