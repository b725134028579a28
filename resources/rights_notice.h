// The rights-holder notice of the loading screens: once the remote switches are in, `label` reads
// the notice (in audit mode it keeps its own text) and is shown. Run as a routine of the screen.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

engine::Routine ShowRightsNotice(engine::Handle<engine::Text> label);
