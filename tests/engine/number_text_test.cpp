// Whole texts as numbers, as the tables and labels read them: the same answers for integers and
// floating point, where floating point does not go through from_chars.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct NumberCase {
  const char* text;
  bool isFloat;  // read as float, else as int
  bool ok;
  double value = 0;
};

TEST(ParseWhole, TakesOnlyAWholeNumber) {
  const NumberCase cases[] = {
      {"12", false, true, 12},
      {"-7", false, true, -7},
      {"1.5", false, false},
      {"1.5", true, true, 1.5},
      {"-0.25", true, true, -0.25},
      {".5", true, true, 0.5},
      {"1e3", true, true, 1000},
      {"7", true, true, 7},
      {"", true, false},
      {"", false, false},
      {" 1", true, false},
      {"1 ", true, false},
      {"+1", true, false},
      {"+1", false, false},
      {"0x10", true, false},
      {"inf", true, true, 1e300 * 1e300},
      {"-1.5e-3", true, true, -0.0015},
      {"1.5x", true, false},
      {"1e39", true, false},
      {"99999999999", false, false},
      {"-", true, false},
      {"-+1", true, false},
  };
  for (const NumberCase& c : cases) {
    if (c.isFloat) {
      float v = -123;
      EXPECT_EQ(engine::ParseWhole(c.text, v), c.ok) << "float \"" << c.text << "\"";
      if (c.ok) EXPECT_FLOAT_EQ(v, static_cast<float>(c.value)) << c.text;
    } else {
      int v = -123;
      EXPECT_EQ(engine::ParseWhole(c.text, v), c.ok) << "int \"" << c.text << "\"";
      if (c.ok) EXPECT_EQ(v, static_cast<int>(c.value)) << c.text;
    }
  }
  float v = 0;
  EXPECT_TRUE(engine::ParseWhole("nan", v) && std::isnan(v));  // a table's range check then clamps it
}

}  // namespace
