// The report file after every record: a complete JSON array of the records so far, each with its
// game's fields in order.
#include "app/autoplay/report_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/support/temp_content.h"

namespace autoplay_test {
namespace {

using Autoplay::Record;

// Checks the report writer by reading its file back from disk while the writer still has it open.
// Records with different optional fields go in one at a time, and after each the whole file is
// parsed and compared with the expected text. The remaining tests cover a path that cannot be
// opened and a writer that was never given one.
TEST(ReportWriter, FileIsACompleteArrayOfTheRecordsSoFarAfterEachWrite) {
  TempContent folder("autoplay-report");
  std::string path = (folder.path() / "report.json").string();
  Autoplay::ReportWriter w;
  ASSERT_TRUE(w.Open(path));
  auto read = [&] {
    std::ifstream in(path);
    // With exceptions off, a broken file gives a value that is not an array, so the checks below
    // fail instead of the parse throwing. The ordered type keeps the keys as they stand in the
    // file.
    return nlohmann::ordered_json::parse(in, nullptr, false);
  };
  EXPECT_EQ(read(), nlohmann::ordered_json::array()) << "empty before the first level ends";
  using Counts = std::map<std::string, int>;
  // A field left unset is left out of the JSON, while an empty map is written as {}. Seconds are
  // rounded to two decimals: 12.344 becomes 12.34 and 1.6799999 becomes 1.68.
  const Record records[] = {
      {.level = 1,
       .won = false,
       .moves = 9,
       .seconds = 12.344,
       .attempt = 1,
       .props = Counts{{"hint", 1}, {"magic", 2}}},
      {.level = 1,
       .won = true,
       .moves = 7,
       .seconds = 6.0,
       .attempt = 2,
       .props = Counts{},
       .panels = Counts{{"fail", 1}, {"victory", 1}}},
      {.level = 4,
       .won = true,
       .moves = 5,
       .seconds = 1.6799999,
       .allowance = 7,
       .coins = 30,
       .panels = Counts{{"ClearPanel", 1}}},
  };
  const char* expected[] = {
      R"({"level":1,"attempt":1,"won":false,"moves":9,"seconds":12.34,"props":{"hint":1,"magic":2}})",
      R"({"level":1,"attempt":2,"won":true,"moves":7,"seconds":6.0,"props":{},"panels":{"fail":1,"victory":1}})",
      R"({"level":4,"won":true,"moves":5,"allowance":7,"seconds":1.68,"coins":30,"panels":{"ClearPanel":1}})",
  };
  for (size_t i = 0; i < std::size(records); ++i) {
    ASSERT_TRUE(w.Write(records[i]));
    nlohmann::ordered_json report = read();
    ASSERT_TRUE(report.is_array()) << "after record " << i;
    ASSERT_EQ(report.size(), i + 1);
    // Earlier records are compared again each time, so a write that damages what is already in the
    // file is caught.
    for (size_t k = 0; k <= i; ++k) EXPECT_EQ(report[k].dump(), expected[k]);
  }
  EXPECT_TRUE(w.ok());
}

TEST(ReportWriter, AFileThatCannotBeMadeIsRefusedAndNamed) {
  TempContent folder("autoplay-report");
  // The folder "missing" is never made, so the file cannot be created.
  std::string path = (folder.path() / "missing/report.json").string();
  engine::LogCapture log;
  Autoplay::ReportWriter w;
  EXPECT_FALSE(w.Open(path));
  EXPECT_FALSE(w.ok());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
}

TEST(ReportWriter, WithoutAFileNothingIsWritten) {
  Autoplay::ReportWriter w;
  // Without Open, Write still reports success, unlike after a failed Open, where ok() is false.
  // The values go in by position, so reordering Record's fields would change their meaning here.
  EXPECT_TRUE(w.Write({1, true, 3, 1.0, std::nullopt, std::nullopt, 5}));
  EXPECT_TRUE(w.ok());
}

}  // namespace
}  // namespace autoplay_test
