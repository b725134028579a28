// Registers the panel manager's component types (idempotent).
#pragma once

namespace GameExtension {

void RegisterPanelTypes();

}  // namespace GameExtension
