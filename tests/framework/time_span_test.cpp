// The constant text form of time spans, both ways, and its JSON form.
#include "framework/time_span.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

using GameExtension::TimeSpan;

namespace {

// Checks the text form of TimeSpan with pairs that are tried in both directions, then the parser
// alone with shorter and refused input, and last the JSON form, which is the same text as a
// string. A span counts ticks of 100 nanoseconds, so TimeSpan(1) is written 00:00:00.0000001.
struct Form {
  TimeSpan span;
  const char* text;
};

class TimeSpanForms : public ::testing::TestWithParam<Form> {};

TEST_P(TimeSpanForms, WritesAndReadsTheConstantForm) {
  EXPECT_EQ(GetParam().span.ToString(), GetParam().text);
  EXPECT_EQ(TimeSpan::Parse(GetParam().text), GetParam().span);
}

// One argument means ticks, three mean hours, minutes and seconds, and four put days in front. The
// smallest value is one tick larger in size than the largest, ending in 808 against 807, so it
// cannot be negated in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeSpanForms,
    ::testing::Values(Form{TimeSpan::FromSeconds(95.5), "00:01:35.5000000"}, Form{TimeSpan(0, 3, 0), "00:03:00"},
                      Form{TimeSpan(), "00:00:00"}, Form{TimeSpan(1, 2, 0, 0), "1.02:00:00"},
                      Form{-TimeSpan::FromSeconds(95.5), "-00:01:35.5000000"}, Form{TimeSpan(1), "00:00:00.0000001"},
                      Form{TimeSpan(23, 59, 59) + TimeSpan(9'999'999), "23:59:59.9999999"},
                      Form{TimeSpan(std::numeric_limits<int64_t>::max()), "10675199.02:48:05.4775807"},
                      Form{TimeSpan(std::numeric_limits<int64_t>::min()), "-10675199.02:48:05.4775808"}));

TEST(TimeSpanParse, ReadsShortHoursAndFractions) {
  EXPECT_EQ(TimeSpan::Parse("0:01:35.5"), TimeSpan::FromSeconds(95.5));
  // Fraction digits are decimal places: .25 means 250 milliseconds, not 25 ticks.
  EXPECT_EQ(TimeSpan::Parse("00:00:00.25"), TimeSpan::FromMilliseconds(250));
}

// Hours may have one digit, but minutes and seconds need two, which rules out 1:2:3. The last text
// is one tick above the largest span.
TEST(TimeSpanParse, RefusesWhatIsNotASpan) {
  for (const char* text :
       {"", "abc", "00:03", "1:2:3", "00:60:00", "24:00:00", "00:00:60", "00:00:00.", "00:00:00.12345678", " 00:00:00",
        "00:00:00 ", "1.:00:00:00", "-", "10675200.00:00:00", "10675199.02:48:05.4775808"})
    EXPECT_FALSE(TimeSpan::Parse(text)) << text;
}

TEST(TimeSpanJson, IsAStringInTheConstantForm) {
  EXPECT_EQ(nlohmann::json(TimeSpan::FromSeconds(95.5)).dump(), "\"00:01:35.5000000\"");
  EXPECT_EQ(nlohmann::json::parse("\"00:03:00\"").get<TimeSpan>(), TimeSpan(0, 3, 0));
  EXPECT_THROW(nlohmann::json::parse("\"3 minutes\"").get<TimeSpan>(), nlohmann::json::exception);
  EXPECT_THROW(nlohmann::json::parse("180").get<TimeSpan>(), nlohmann::json::exception);
}

}  // namespace
