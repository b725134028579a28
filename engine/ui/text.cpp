/*
 * Registers the label's own fields under the names data files use.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::Describe(Fields<Text>& f) {
  f.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold);
}

}  // namespace engine
