/*
 * Gives each object an id from one atomic counter and a life record that handles check.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {

static std::atomic<uint64_t> nextInstanceId{1};

Object::Object() : life_(std::make_shared<detail::Life>()), instanceId_(nextInstanceId++) { life_->target = this; }

Object::~Object() { life_->target = nullptr; }

}  // namespace engine
