/*
 * Runs a text load as a coroutine; the callback handed to the request splits the arriving text and
 * replaces FileList. The callback writes through this, so the loader must outlive the load.
 */
#include "resources/streaming_file_list_loader.h"

#include <memory>

#include "resources/resource_load_strategy.h"
#include "resources/resource_loader.h"

namespace GameExtension {

std::vector<std::string> StreamingFileListLoader::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    // Steps over one break character: in "a\r\nb" the \n then yields an empty piece at 2, which
    // the length test drops.
    start = end + 1;
  }
  return lines;
}

engine::Routine StreamingFileListLoader::LoadStreamingFileList(std::string url) {
  auto texts = std::make_shared<TextLoadStrategy>(loader_.get());
  auto request = std::make_shared<TextLoadRequest>();
  request->localUrl = url;
  request->onLoaded = [this](std::string text) { FileList = SplitLines(text); };
  engine::RoutineHandle load = texts->LoadTextInUrl(request);
  co_await load;
}

}  // namespace GameExtension
