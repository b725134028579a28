// Writes object trees in the format SceneReader reads (docs/content-format.md), for tools that
// make content. Each object is written out in full (what a "template" key copied is expanded),
// with its components and their described fields; references inside the tree become paths from
// its root, shared assets their content paths.
//
// What cannot be written is left out, each kind with one log line naming the root: references out
// of the tree or to an object whose name a sibling before it shares (null), components of a type
// that is not registered or cannot be made from a data file.
#pragma once

#include "engine/scene/fields.h"

namespace engine {

class GameObject;

class SceneWriter {
 public:
  // The template file of `root` (one object).
  static Json WriteTemplate(const GameObject& root);
};

}  // namespace engine
