// A text label: UTF-8 text (Chinese and emoji included) in its rectangle, at fontSize canvas
// units, aligned by `alignment`; lines break at "\n" and wrap at the rectangle's width.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;

  static void Describe(Fields<Text>& f);
};

}  // namespace engine
