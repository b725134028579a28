// A line of text in a dark box across the top of the screen, over every canvas, for a few real
// seconds and across scene loads: how the app tells the player that something failed without a
// panel of its own. It takes no presses. A new notice replaces the one shown.
#pragma once

#include <string>

namespace engine {

class GameObject;

// The notice's object (in the persistent scene), gone after `seconds` of real time.
GameObject* ShowNotice(const std::string& text, double seconds = 4);

}  // namespace engine
