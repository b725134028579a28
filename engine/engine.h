// The whole engine, for the layers above it.
#pragma once

namespace engine {

// Registers the component types and asset loaders of every engine module (idempotent). The
// harness and the app call it before they load anything.
void RegisterEngineTypes();

}  // namespace engine
