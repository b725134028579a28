// Placeholder until this service is written.
#include "engine/ui.h"

namespace engine {
UISystem::~UISystem() = default;
void UISystem::ProcessInput() {}
}  // namespace engine
namespace engine { void RegisterUITypes() {} }
