// The runner's exit codes (every level won, a level lost, bad options, content that does not
// load) and its report: written as the run goes, so a run that breaks off leaves what it played.
#include "app/autoplay/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/support/temp_content.h"

namespace autoplay_test {
namespace {

using Autoplay::Game;

// Runs the whole automatic player through Autoplay::Run and judges it by its exit code, its log
// and its report file. Each test fills in an Options, runs it to the end and then reads what is
// left on disk. Tests that need broken content damage a private copy and point contentDir at it.
// Losses are forced by a limit of half a second per level, so they do not depend on how well the
// player plays.
nlohmann::json ReadReport(const std::string& path) {
  std::ifstream in(path);
  // A missing or incomplete file gives a value that is not an array instead of throwing, so the
  // caller's is_array check reports it.
  return nlohmann::json::parse(in, nullptr, false);
}

// A copy of the shipped content that a test may break.
class ContentCopy : public TempContent {
 public:
  ContentCopy() : TempContent("autoplay-content") {
    // The whole tree is copied, so a test replaces just the file it wants broken and the rest
    // still loads. The shipped folder itself is not written to.
    std::filesystem::copy(POCKETDUO_CONTENT_DIR, path(), std::filesystem::copy_options::recursive);
  }
};

TEST(Autoplay, ClearsTheFirstLevelsThroughTheRealInputPath) {
  Autoplay::Options o;
  o.game = Game::Tugwick;
  o.levels = 3;
  EXPECT_EQ(Autoplay::Run(o), 0);
}

TEST(AutoplayRunner, ExitCodeSaysHowTheRunWent) {
  TempContent folder("autoplay-report");
  struct Case {
    const char* what;
    Game game;
    int from, levels;
    double maxLevelSeconds;
    std::string report;
    int exitCode;
  };
  // The row from 119 asks for levels 119, 120 and 121, and holds as long as the Tugwick list ends
  // before 121. The report row fails because its folders are never made, although its level could
  // be played.
  const Case cases[] = {
      {"Goods Sort levels won", Game::GoodsSort, 1, 2, 900, "", Autoplay::ALL_WON},
      {"a Goods Sort level lost at every attempt", Game::GoodsSort, 2, 1, 0.5, "", Autoplay::LEVEL_LOST},
      {"a Tugwick level lost", Game::Tugwick, 4, 1, 0.5, "", Autoplay::LEVEL_LOST},
      {"no level asked", Game::Tugwick, 1, 0, 900, "", Autoplay::BAD_INPUT},
      {"a level before the first", Game::GoodsSort, 0, 1, 900, "", Autoplay::BAD_INPUT},
      {"levels beyond the Tugwick list", Game::Tugwick, 119, 3, 900, "", Autoplay::BAD_INPUT},
      {"a report in a folder that does not exist", Game::Tugwick, 1, 1, 900,
       (folder.path() / "no/such/report.json").string(), Autoplay::BAD_INPUT},
  };
  for (const Case& c : cases) {
    // New options for each row, so no setting carries over from the row before.
    Autoplay::Options o;
    o.game = c.game;
    o.from = c.from;
    o.levels = c.levels;
    o.maxLevelSeconds = c.maxLevelSeconds;
    o.report = c.report;
    EXPECT_EQ(Autoplay::Run(o), c.exitCode) << c.what;
  }
}

TEST(AutoplayRunner, ContentThatDoesNotLoadEndsTheRunWithTwo) {
  ContentCopy goodsSort;
  // The header names five columns and the row fills two of them.
  goodsSort.Write("StreamingAssets/0818b/data.csv", "level,time,groups,rate,shelf\n1,120\n");  // a short line
  ContentCopy tugwick;
  // This is valid JSON with an empty level list, so the failure comes from what the file says, not
  // from parsing it.
  tugwick.Write("Tugwick/GameConfig.json", R"({"levelConfigs":[],"hintedLevels":""})");
  for (auto [game, content] : {std::pair{Game::GoodsSort, &goodsSort}, std::pair{Game::Tugwick, &tugwick}}) {
    // One capture per game, so an error logged for the first cannot pass for the second.
    engine::LogCapture log;
    Autoplay::Options o;
    o.game = game;
    o.contentDir = content->path().string();
    EXPECT_EQ(Autoplay::Run(o), Autoplay::BAD_INPUT) << Autoplay::NameOf(game);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "autoplay")) << Autoplay::NameOf(game);
  }
}

TEST(AutoplayRunner, ReportHoldsEachLevelPlayedWhenALaterLevelDoesNotLoad) {
  ContentCopy content;
  // Levels 1 and 2 stay intact and level 3 cannot be parsed, so a run of four levels breaks off
  // after two records.
  content.Write("Tugwick/Levels/level003.json", "{ not a level");
  Autoplay::Options o;
  o.game = Game::Tugwick;
  o.levels = 4;
  o.contentDir = content.path().string();
  o.report = (content.path() / "report.json").string();
  EXPECT_EQ(Autoplay::Run(o), Autoplay::BAD_INPUT);
  nlohmann::json report = ReadReport(o.report);
  ASSERT_TRUE(report.is_array()) << "a complete JSON array";
  // The run ends with BAD_INPUT, yet both finished levels are in the file and the array is closed.
  ASSERT_EQ(report.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& r = report[static_cast<size_t>(i)];
    EXPECT_EQ(r["level"], i + 1);
    EXPECT_EQ(r["won"], true);
    EXPECT_GT(r["moves"].get<int>(), 0);
    // A won level cannot have used more moves than it was allowed.
    EXPECT_GE(r["allowance"].get<int>(), r["moves"].get<int>());
    EXPECT_GT(r["seconds"].get<double>(), 0);
    EXPECT_FALSE(r.contains("attempt") || r.contains("props")) << "Goods Sort's fields only";
  }
}

TEST(AutoplayRunner, GoodsSortReportHasOneRecordPerAttempt) {
  TempContent folder("autoplay-report");
  Autoplay::Options o;
  o.game = Game::GoodsSort;
  o.from = 2;
  o.levels = 2;
  o.maxAttempts = 2;
  // Two levels with two attempts each make four records. Losing level 2 does not end the run, as
  // level 3 is still played.
  o.maxLevelSeconds = 0.5;  // every attempt lost
  o.report = (folder.path() / "report.json").string();
  EXPECT_EQ(Autoplay::Run(o), Autoplay::LEVEL_LOST);
  std::ifstream in(o.report);
  // The ordered type is needed here: plain nlohmann::json sorts its keys, which would hide the
  // order they have in the file.
  nlohmann::ordered_json report = nlohmann::ordered_json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_array());
  ASSERT_EQ(report.size(), 4u);
  for (size_t i = 0; i < report.size(); ++i) {
    const nlohmann::ordered_json& r = report[i];
    std::vector<std::string> keys;
    for (auto& [k, v] : r.items()) keys.push_back(k);
    // The list is exact, so it also shows that panels is absent from these records, while props is
    // present in each.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "attempt", "won", "moves", "seconds", "props"}));
    // Integer division maps records 0 and 1 to level 2, and 2 and 3 to level 3; the remainder
    // gives attempts 1, 2, 1, 2.
    EXPECT_EQ(r["level"], 2 + static_cast<int>(i) / 2);
    EXPECT_EQ(r["attempt"], 1 + static_cast<int>(i) % 2);
    EXPECT_EQ(r["won"], false);
    EXPECT_TRUE(r["props"].is_object());
  }
}

}  // namespace
}  // namespace autoplay_test
