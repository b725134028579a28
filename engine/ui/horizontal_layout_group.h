// Children in a row, left to right (see LayoutGroup).
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace engine
