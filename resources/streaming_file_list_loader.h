// Reads a list of file names (one per line, any line ends) from a local URL into FileList.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace GameExtension {

class ResourceLoader;

class StreamingFileListLoader {
 public:
  explicit StreamingFileListLoader(ResourceLoader* loader) : loader_(loader) {}
  std::vector<std::string> FileList;

  // Routine: loads the text at `url` (three attempts) and splits it into FileList, empty lines
  // dropped. FileList stays as it was when the text cannot be loaded.
  engine::Routine LoadStreamingFileList(std::string url);

  static std::vector<std::string> SplitLines(const std::string& text);

 private:
  engine::Handle<ResourceLoader> loader_;
};

}  // namespace GameExtension
