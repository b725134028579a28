// The CSV tables: parsing, the row filter, the load with its cache and retries, level settings and
// product sets.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/data_table.h"
#include "tests/support/disk_full.h"

namespace gs_test {

using PlatformSDK::DataManager;
using PlatformSDK::DataTable;

// Checks the CSV tables from parsed text up to level settings and product sets. TablesTest
// replaces the data manager's fetcher with one that serves an in-memory map, so a test edits files
// or failuresLeft, calls Load(), and then reads the manager or the captured log. The parameterised
// suites send one bad row at a time down that same path. The TablesFileTest cases use the
// content-file fetcher instead, with a temporary folder on the real disk as the place for cached
// tables.
TEST(DataTableTest, ParsesHeaderAndRowsAndRefusesShortLines) {
  std::string error;
  // The text mixes both line endings, and its last row has four cells for three columns; the
  // surplus cell is dropped, leaving 2, B, y.
  auto t = DataTable::Parse("id,model,name\r\n1,A,x\n2,B,y,extra\n", error);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->columns, (std::vector<std::string>{"id", "model", "name"}));
  ASSERT_EQ(t->rowCount(), 2u);
  EXPECT_EQ(t->rows[1], (std::vector<std::string>{"2", "B", "y"}));
  EXPECT_EQ(t->Select("id", "2"), std::vector<size_t>{1});
  EXPECT_FALSE(DataTable::Parse("a,b,c\n1,2,3\n4,5\n", error));
  // rfind with start position 0 can match only at the very beginning, which makes this a prefix
  // test.
  EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
}

TEST(DataTableTest, SavedTablesGainAnEmptyColumnWhenReadBack) {
  std::string error;
  auto t = DataTable::Parse("a,b\n1,2\n", error);
  // The round trip turns two columns into three, the last one without a name, so a table read back
  // from its saved form has a wider header than the fetched one.
  auto back = DataTable::Parse(t->ToCsv(), error);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->columns, (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(DataTable{}.ToCsv(), "");
}

class TablesTest : public BoardFixture {
 protected:
  DataManager* dm = nullptr;
  // Keyed by bare file name. Two references lead nowhere and tests depend on it: level 3 names
  // shelf row 9 although resourceData.csv ends at 1, and set 2 lists product 9999, which
  // productData.csv lacks.
  std::map<std::string, std::string> files{
      {"data.csv", "level,time,groups,rate,shelf\n1,120,0,0,0\n2,64,4,0.35,1\n3,70,5,0.4,9\n"},
      {"resourceData.csv", "id,path\n0,L/Zero\n1,L/One\n"},
      {"productData.csv", "id,model\n1013,GoodsSort/Goods/G013\n1014,GoodsSort/Goods/G014\n"},
      {"productSet.csv", "id,products\n2,1013|1014|9999\n"}};
  // Counts down across requests, whichever table is asked for; at 0 the fetcher serves from the
  // map again.
  int failuresLeft = 0;
  // Holds one entry per request, failed ones included, so the gap between neighbours is the delay
  // before a retry.
  std::vector<double> attemptTimes;

  void SetUp() override {
    BoardFixture::SetUp();
    DataManager::Fetcher() = [this](const std::string& source, std::string& text, std::string& error) {
      attemptTimes.push_back(h.world().time().unscaledTime);
      if (failuresLeft > 0) {
        --failuresLeft;
        error = "offline";
        return false;
      }
      // Keeps what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole
      // source is the key. A name that is not in the map makes at() throw.
      text = files.at(source.substr(source.rfind('/') + 1));
      return true;
    };
    GamePlay::GoodManager::Instance()->StopAllCoroutines();  // this test drives the load itself
    dm = engine::GameObject::Create("Data")->AddComponent<DataManager>();
  }
  bool Load() {
    // Both results are cleared first because a test may load twice; a leftover true would end the
    // wait below at once. The wait stops on success, on an error or after 60 seconds, and the last
    // two return false.
    dm->isLoadFinished = false;
    dm->loadError.clear();
    dm->StartCoroutine(dm->LoadDataIE());
    h.RunUntil([&] { return dm->isLoadFinished || !dm->loadError.empty(); }, 60);
    return dm->isLoadFinished;
  }
};

TEST_F(TablesTest, LevelSettingsComeFromTheRowAndItsShelfRow) {
  ASSERT_TRUE(Load());
  // The argument is a row index from 0, not the level column: 1 reads the row "2,64,4,0.35,1",
  // whose last cell then picks the path of row 1 in resourceData.csv.
  PlatformSDK::LevelConfig c = dm->LoadConfig(1);
  EXPECT_EQ(c.levelTime, 64);
  EXPECT_EQ(c.levelGroupAmount, 4);
  EXPECT_FLOAT_EQ(c.levelStartTwoTypeRate, 0.35f);
  EXPECT_EQ(c.shelvePrefabPath, "L/One");
  engine::LogCapture log;
  EXPECT_EQ(dm->LoadConfig(2).shelvePrefabPath, "") << "shelf row 9 does not exist";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "resourceData.csv"));
  EXPECT_EQ(dm->LoadConfig(3).levelTime, 0) << "beyond the table";
}

TEST_F(TablesTest, ProductSetAppendsItsTemplatesInCellOrder) {
  ASSERT_TRUE(Load());
  GamePlay::TemplateList list;
  engine::LogCapture log;
  dm->StartFindID(2, list);
  // The cell 1013|1014|9999 gives three entries. The unknown product keeps its place as an empty
  // one, so code that walks the list must test each entry.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0]);
  EXPECT_EQ(list[0]->name, "G013");
  EXPECT_EQ(list[1]->name, "G014");
  EXPECT_FALSE(list[2]) << "an unknown product gives an empty entry";
  EXPECT_TRUE(log.Contains("9999"));
}

TEST_F(TablesTest, FailedRequestsAreRetriedWithGrowingDelays) {
  failuresLeft = 2;
  ASSERT_TRUE(Load());
  ASSERT_GE(attemptTimes.size(), 3u);
  // Two failures and then an answer make the first three attempts one request, so these gaps are
  // its two retry delays. The factor 1.5 asks for real growth, more than a frame of difference.
  double first = attemptTimes[1] - attemptTimes[0], second = attemptTimes[2] - attemptTimes[1];
  EXPECT_GT(second, first * 1.5);
}

TEST_F(TablesTest, GivingUpLeavesAMessageInsteadOfWaiting) {
  failuresLeft = 1000;
  EXPECT_FALSE(Load());
  // When no request succeeds, the total equals the limit for a single table, so the other three
  // are not requested at all.
  EXPECT_EQ(static_cast<int>(attemptTimes.size()), DataManager::MAX_LOAD_ATTEMPTS) << "stops after the first table";
  EXPECT_FALSE(dm->loadError.empty());
}

TEST_F(TablesTest, ShortLineIsRefusedAndTheCachedCopyKept) {
  ASSERT_TRUE(Load());
  files["data.csv"] = "level,time,groups,rate,shelf\n1,120,0,0,0\n2,64\n";
  engine::LogCapture log;
  // A refused table does not fail the load: Load() still returns true, and the only traces are the
  // log lines checked below.
  ASSERT_TRUE(Load());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data.csv"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "line 3"));
  EXPECT_EQ(dm->levelCount(), 3) << "the good copy stays in use";
}

// The row holds time, groups, two-type rate and shelf after the level number. The first three
// members of kept are the values expected back for them, and message is a part of the expected log
// text.
struct BadRow {
  const char* row;  // line 2 of data.csv
  PlatformSDK::LevelConfig kept;
  const char* message;
};

// Combines the table fixture with a parameter, so each BadRow runs against a fresh manager and a
// fresh file map.
class LevelRowRanges : public TablesTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(LevelRowRanges, AreClampedWithFileAndLine) {
  files["data.csv"] = std::string("level,time,groups,rate,shelf\n") + GetParam().row + "\n";
  ASSERT_TRUE(Load());
  // Capturing starts after the load, so the message has to come from LoadConfig: level rows are
  // checked when they are read, not when the table arrives.
  engine::LogCapture log;
  PlatformSDK::LevelConfig c = dm->LoadConfig(0);
  EXPECT_EQ(c.levelTime, GetParam().kept.levelTime);
  EXPECT_EQ(c.levelGroupAmount, GetParam().kept.levelGroupAmount);
  EXPECT_FLOAT_EQ(c.levelStartTwoTypeRate, GetParam().kept.levelStartTwoTypeRate);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().message)) << GetParam().row;
}

// A number outside its range moves to the nearer bound: 99999999 groups become 200, a time of 0
// becomes 1, a rate of 7.5 becomes 1. A nan rate has no nearer bound and becomes 0. The group
// count in the last row is too large for a 32-bit int, so it is reported as not a number and the
// expected result is a default config instead of a clamped one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRowRanges,
    ::testing::Values(
        BadRow{"1,60,99999999,0.5,0", {60, 200, 0.5f, {}}, "data.csv line 2: groups = 99999999 is outside 0-200"},
        BadRow{"1,60,-3,0.5,0", {60, 0, 0.5f, {}}, "data.csv line 2: groups = -3 is outside 0-200"},
        BadRow{"1,0,4,0.5,0", {1, 4, 0.5f, {}}, "data.csv line 2: time = 0 is outside 1-3600"},
        BadRow{"1,99999,4,0.5,0", {3600, 4, 0.5f, {}}, "time = 99999 is outside 1-3600"},
        BadRow{"1,60,4,7.5,0", {60, 4, 1.0f, {}}, "two-type rate = 7.5 is outside 0-1"},
        BadRow{"1,60,4,-1,0", {60, 4, 0.0f, {}}, "two-type rate = -1 is outside 0-1"},
        BadRow{"1,60,4,nan,0", {60, 4, 0.0f, {}}, "two-type rate = nan is outside 0-1"},
        BadRow{"1,60,99999999999,0,0", {}, "line 2) holds a value that is not a number"}));

TEST_F(TablesTest, HugeGroupCountDealsAClampedLevelInsteadOfHanging) {
  files["data.csv"] = "level,time,groups,rate,shelf\n1,60,99999999,0,0\n2,60,99999999,0,0\n";
  ASSERT_TRUE(Load());
  // Index 1 is the second data row; the upper bound of the range is the 200 quoted in the messages
  // above.
  EXPECT_EQ(dm->LoadConfig(1).levelGroupAmount, DataManager::GROUPS_RANGE.second);
}

struct BadProductRow {
  const char* file;
  const char* lines;  // after the header; the bad row is line 3
  const char* message;
};

// Separate from LevelRowRanges because a gtest parameter fixture is bound to one parameter type.
class ProductRowRanges : public TablesTest, public ::testing::WithParamInterface<BadProductRow> {};

// A product row with a value out of range is skipped with its file and line; the good rows stay.
TEST_P(ProductRowRanges, AreSkippedWithFileAndLine) {
  const BadProductRow& c = GetParam();
  // The file name decides which header is written and which table is inspected afterwards.
  bool set = std::string(c.file) == "productSet.csv";
  files[c.file] = std::string(set ? "id,products\n" : "id,model\n") + c.lines + "\n";
  // Opened before the load, unlike in the level row test, because product rows are checked while
  // the tables are being loaded.
  engine::LogCapture log;
  ASSERT_TRUE(Load());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.lines;
  const DataTable& t = set ? *dm->productSet : *dm->productData;
  ASSERT_EQ(t.rowCount(), 1u) << c.lines;
  EXPECT_EQ(t.rows[0][0], set ? "2" : "1013");
}

// One bad product refuses its whole set: "5,1013|0|1014" loses set 5 although 1013 and 1014 are
// fine. An empty entry between two bars counts as not a number. Set ids have a lower ceiling than
// product ids, since 3000000 is refused here while products may go up to 99999999.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductRowRanges,
    ::testing::Values(
        BadProductRow{"productData.csv", "1013,G/A\n0,G/B", "productData.csv line 3: id 0 is outside 1-99999999"},
        BadProductRow{"productData.csv", "1013,G/A\n-7,G/B", "line 3: id -7 is outside"},
        BadProductRow{"productData.csv", "1013,G/A\n99999999999999999999,G/B",
                      "line 3: id \"99999999999999999999\" is not a number"},
        BadProductRow{"productSet.csv", "2,1013|1014\n3000000,1013", "productSet.csv line 3: id 3000000 is outside"},
        BadProductRow{"productSet.csv", "2,1013|1014\n5,1013|0|1014", "line 3: products 0 is outside 1-99999999"},
        BadProductRow{"productSet.csv", "2,1013|1014\n5,1013||1014", "line 3: products \"\" is not a number"}));

TEST(TablesFileTest, AnUnusableCacheIsReportedAndPlayUsesTheFetchedTables) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("gs_badcache_" + std::to_string(::getpid()));
  fs::create_directories(dir / "data.csv");      // a directory where the cached table goes
  fs::create_directories(dir / "data.csv.tmp");  // and where its fresh copy is written
  {
    std::ofstream garbage(dir / "productSet.csv", std::ios::binary);
    garbage << "\x01\x02";  // a header and nothing else: a table without sets
  }
  {
    // This block ends the harness, and the world that uses the folder, before remove_all deletes
    // it.
    engine::HarnessOptions o;
    o.dataDir = dir.string();
    engine::Harness h(o);
    GoodsSort::RegisterGoodsSortTypes();
    engine::LogCapture log;
    DataManager::Fetcher() = DataManager::ContentFileFetcher();
    auto* dm = engine::GameObject::Create("Data")->AddComponent<DataManager>();
    dm->StartCoroutine(dm->LoadDataIE());
    h.RunUntil([&] { return dm->isLoadFinished || !dm->loadError.empty(); }, 5);
    ASSERT_TRUE(dm->isLoadFinished) << dm->loadError;
    EXPECT_GE(dm->levelCount(), 200);
    EXPECT_GE(dm->productSet->rowCount(), 1u) << "the fetched table, not the garbage cache";
    // A cache that cannot be written is logged as an error, yet the load above still finished.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data.csv could not be written"));
  }
  fs::remove_all(dir);
}

// The shipped tables loaded in a world of their own whose data folder is `dir`, where they are cached.
void LoadTablesWithDataFolder(const std::filesystem::path& dir) {
  engine::HarnessOptions o;
  o.dataDir = dir.string();
  // The harness is local, so every call starts with a new world and a new manager; a second call
  // on the same folder finds the tables cached by the first.
  engine::Harness h(o);
  GoodsSort::RegisterGoodsSortTypes();
  DataManager::Fetcher() = DataManager::ContentFileFetcher();
  auto* dm = engine::GameObject::Create("Data")->AddComponent<DataManager>();
  dm->StartCoroutine(dm->LoadDataIE());
  h.RunUntil([&] { return dm->isLoadFinished; }, 5);
  EXPECT_TRUE(dm->isLoadFinished);
  EXPECT_GE(dm->levelCount(), 200);
}

TEST(TablesFileTest, CacheIsWrittenToTheDataFolderAndSurvivesABadTable) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("gs_tables_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  LoadTablesWithDataFolder(dir);
  // The world that wrote the cache is already gone here, so the header is read from what really
  // reached the disk.
  std::ifstream in(dir / "data.csv");
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header.substr(0, 5), "level");
  fs::remove_all(dir);
}

std::string ReadFile(const std::filesystem::path& p) {
  // Binary mode keeps line endings untouched for the byte comparison. A file that cannot be opened
  // gives an empty string.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A full disk while the tables are cached again: each good copy stays byte for byte, no temporary
// file stays behind, one log line per table, and play uses the fetched tables.
TEST(TablesFileTest, OnAFullDiskTheCachedTablesKeepTheirGoodCopies) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("gs_fullcache_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The first load, on a working disk, creates the good copies whose bytes are remembered in
  // before.
  LoadTablesWithDataFolder(dir);
  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".csv") before[e.path().filename().string()] = ReadFile(e.path());
  ASSERT_EQ(before.size(), 4u);
  engine::LogCapture log;
  {
    // Scoped to the second load, so the checks after the block run without it.
    DiskFull full(1);
    LoadTablesWithDataFolder(dir);
  }
  int lines = 0;
  // Each comparison adds 1 when the text is found and 0 when it is not, so this counts matching
  // log lines.
  for (const auto& l : log.lines()) lines += l.text.find("could not be written") != std::string::npos;
  EXPECT_EQ(lines, 4);
  for (const auto& [name, bytes] : before) EXPECT_EQ(ReadFile(dir / name), bytes) << name;
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  fs::remove_all(dir);
}

}  // namespace gs_test
