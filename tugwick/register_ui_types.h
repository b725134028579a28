// Registers the component types of the in-level screens and their panels.
#pragma once

namespace Tugwick::UI {
void RegisterScreenTypes();
}
