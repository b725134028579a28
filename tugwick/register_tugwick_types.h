// Registers every component type of the Tugwick game for data files and copying (idempotent).
#pragma once

void RegisterTugwickTypes();
