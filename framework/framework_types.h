// Registers the framework's component types for data files and copying (idempotent).
#pragma once

namespace GameExtension {

void RegisterFrameworkTypes();

}  // namespace GameExtension
