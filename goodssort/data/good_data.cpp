/*
 * Names good types for log lines and makes new data records in which only the type is set.
 */
#include "goodssort/data/good_data.h"

#include <fmt/format.h>

namespace Data {

std::string GoodTypeName(GoodType t) {
  int v = static_cast<int>(t);
  if (v == 0) return "None";
  // Type 3 is 'a' + 2 followed by its number: "c3".
  if (v >= 1 && v <= 26) return fmt::format("{}{}", static_cast<char>('a' + v - 1), v);
  if ((v >= 27 && v <= 30) || v == 105) return fmt::format("a{}", v);
  return std::to_string(v);
}

GoodDataRef MakeGoodData(GoodType t) {
  auto d = std::make_shared<GoodData>();
  d->goodType = t;
  return d;
}

}  // namespace Data
