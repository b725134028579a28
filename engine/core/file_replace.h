// Replacing a file so that it is either the old file or the whole new one, never a part: the bytes
// go to "PATH.tmp", are flushed, checked and synced to disk, and only then renamed over PATH. On any
// failure (a full disk, a folder that cannot be written) PATH is left as it was and the temporary
// file is removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nothing when PATH now holds `bytes`; otherwise what failed ("writing PATH.tmp: No space left on
// device"), for the caller's one log line.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace engine
