/*
 * Decides which characters may not start or end a line, by linear search of two fixed tables, and
 * lists the label's data fields.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// Entries are whole code points, not UTF-8 bytes, so callers must decode the text before asking.
// The search does not depend on the order of entries, so a new one can go anywhere.
constexpr uint32_t kClosing[] = {'!',    ')',    ',',    '.',    ':',    ';',    '?',    ']',    '}',    0x00BB, 0x2019,
                                 0x201D, 0x2026, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017,
                                 0x301E, 0x30FC, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D,
                                 0xFF60, 0xFF63, 0x2014, 0xFF5E, 0x3005, 0x309D, 0x309E, 0x30FD, 0x30FE};
constexpr uint32_t kOpening[] = {'(',    '[',    '{',    0x00AB, 0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E,
                                 0x3010, 0x3014, 0x3016, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62};
}  // namespace

bool IsClosingPunctuation(uint32_t codePoint) {
  return std::find(std::begin(kClosing), std::end(kClosing), codePoint) != std::end(kClosing);
}
bool IsOpeningPunctuation(uint32_t codePoint) {
  return std::find(std::begin(kOpening), std::end(kOpening), codePoint) != std::end(kOpening);
}

void Text::Describe(Fields<Text>& f) {
  f.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold);
}

}  // namespace engine
