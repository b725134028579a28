// Registers the start-up's component types (and the host bridge's) for data files.
#pragma once

void RegisterStartupTypes();
