// Placeholder until the widget logic lands (headers are final).
#include "engine/ui.h"

namespace engine {
struct UISystem::Pointer {};
UISystem::UISystem(World& world) : world_(world) {}
UISystem::~UISystem() = default;
void UISystem::ProcessInput() {}
}  // namespace engine
namespace engine { void RegisterUITypes() {} }
