// An editing aid for level templates: Merge() makes one level of every Tugwick level found under
// the object it sits on, which itself is left as it is. It works on a copy that is a template
// (never woken), so the result is a template too: the level "Merged", ready to be copied into a
// scene or written to a file (MergeLevelFiles, the tool pocketduo-levelmerge).
//
// Steps: copy the object; take every TugwickLevel under the copy, in tree order; move all children
// of the second and later levels under the first (a child whose name is taken there becomes
// "NAME (2)", "NAME (3)", ..., so that paths in a file still tell them apart) and append their
// tutorial hooks to the first level's, in order; destroy the emptied levels; detach the first
// level, name it "Merged", and destroy the rest of the copy.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class LevelMerge : public engine::Component {
 public:
  // The merged level's root object; null (logged) when there is no level under the object.
  engine::GameObject* Merge();
};

// Reads the level template files `inputs` (paths of the file system; templates they name come
// from the content folder), merges them in that order as LevelMerge does and writes the merged
// level to `output`, replacing it only once the whole file is written. False, with log lines
// naming the file, when an input cannot be read or holds no level, or the output cannot be written.
bool MergeLevelFiles(const std::vector<std::string>& inputs, const std::string& output);
