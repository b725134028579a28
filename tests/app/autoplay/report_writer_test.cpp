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

TEST(ReportWriter, FileIsACompleteArrayOfTheRecordsSoFarAfterEachWrite) {
  TempContent folder("autoplay-report");
  std::string path = (folder.path() / "report.json").string();
  Autoplay::ReportWriter w;
  ASSERT_TRUE(w.Open(path));
  auto read = [&] {
    std::ifstream in(path);
    return nlohmann::ordered_json::parse(in, nullptr, false);
  };
  EXPECT_EQ(read(), nlohmann::ordered_json::array()) << "empty before the first level ends";
  const Record records[] = {
      {1, false, 9, 12.344, 1, std::map<std::string, int>{{"hint", 1}, {"magic", 2}}, std::nullopt},
      {1, true, 7, 6.0, 2, std::map<std::string, int>{}, std::nullopt},
      {4, true, 5, 1.6799999, std::nullopt, std::nullopt, 7},
  };
  const char* expected[] = {
      R"({"level":1,"attempt":1,"won":false,"moves":9,"seconds":12.34,"props":{"hint":1,"magic":2}})",
      R"({"level":1,"attempt":2,"won":true,"moves":7,"seconds":6.0,"props":{}})",
      R"({"level":4,"won":true,"moves":5,"allowance":7,"seconds":1.68})",
  };
  for (size_t i = 0; i < std::size(records); ++i) {
    ASSERT_TRUE(w.Write(records[i]));
    nlohmann::ordered_json report = read();
    ASSERT_TRUE(report.is_array()) << "after record " << i;
    ASSERT_EQ(report.size(), i + 1);
    for (size_t k = 0; k <= i; ++k) EXPECT_EQ(report[k].dump(), expected[k]);
  }
  EXPECT_TRUE(w.ok());
}

TEST(ReportWriter, AFileThatCannotBeMadeIsRefusedAndNamed) {
  TempContent folder("autoplay-report");
  std::string path = (folder.path() / "missing/report.json").string();
  engine::LogCapture log;
  Autoplay::ReportWriter w;
  EXPECT_FALSE(w.Open(path));
  EXPECT_FALSE(w.ok());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
}

TEST(ReportWriter, WithoutAFileNothingIsWritten) {
  Autoplay::ReportWriter w;
  EXPECT_TRUE(w.Write({1, true, 3, 1.0, std::nullopt, std::nullopt, 5}));
  EXPECT_TRUE(w.ok());
}

}  // namespace
}  // namespace autoplay_test
