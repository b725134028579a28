// A text label: UTF-8 text (Chinese and emoji included) in its rectangle, at fontSize canvas
// units, aligned by `alignment`; lines break at "\n" and wrap at the rectangle's width, between
// words or between Chinese characters, never putting closing punctuation ("，", "。", "）", ...)
// at the start of a line nor opening punctuation ("（", "“", ...) at its end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// Punctuation that stays with the character before it (may not start a line), and that stays
// with the character after it (may not end a line).
bool IsClosingPunctuation(uint32_t codePoint);
bool IsOpeningPunctuation(uint32_t codePoint);

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;

  static void Describe(Fields<Text>& f);
};

}  // namespace engine
