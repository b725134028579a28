// Registers the debug tools' component types for data files and copying (idempotent).
#pragma once

void RegisterDebugTypes();
