/*
 * Loads four text tables one after another and answers lookups on them. LoadDataIE awaits LoadCSV
 * for each table; a fetched text is parsed, checked for product values out of range, cached and
 * put in its shared_ptr field, while a failed fetch or a refused text falls back to the cache
 * through ReadData. LoadCSV returns no result, so a field that is still null is the sign of
 * failure. LoadConfig and StartFindID read those fields and therefore belong after the load. The
 * fetcher and the data folder are looked up in the current world, so that world must be the
 * intended one whenever these methods run.
 */
#include "goodssort/data/data_manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/file_replace.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/platform/web.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace PlatformSDK {

namespace {
struct FetcherSlot {
  TableFetcher fn;  // empty: the engine's web request for local content files
};

// A level table value outside its sane range is clamped into it, with the file and line logged,
// so no row can ask for an endless deal (groups = 99999999) or a level that cannot be played.
template <class N>
N Clamped(N value, N lo, N hi, const char* column, int line) {
  if (value >= lo && value <= hi) return value;  // also refuses NaN
  // NaN fails both comparisons and so ends at lo. A time of 5000 against 1-3600 becomes 3600, and
  // 0 becomes 1.
  N kept = value > hi ? hi : lo;
  engine::Log::Error("Quillet data.csv line {}: {} = {} is outside {}-{}; {} is used", line, column, value, lo, hi,
                     kept);
  return kept;
}
// The numeric columns of the product tables and their sane ranges ("|"-separated IDs for a list).
struct ColumnRange {
  const char* table;
  const char* column;
  long long lo, hi;
  bool list;
};
// Only the tables named here are checked by row; the level table keeps all its rows and has its
// values clamped in LoadConfig instead.
constexpr ColumnRange PRODUCT_RANGES[] = {
    {"productData", "id", 1, 99999999, false},
    {"productSet", "id", 1, 1000000, false},
    {"productSet", "products", 1, 99999999, true},
};

// Why `cell` breaks `range` ("" when it holds).
std::string RangeFault(const std::string& cell, const ColumnRange& range) {
  size_t start = 0;
  while (true) {
    // A cell that is not a list is taken whole, since npos makes substr run to the end. For the
    // list "12|7" the first bar is at 2, giving "12"; start becomes 3, no further bar is found,
    // and "7" is the last piece. One bad piece condemns the whole cell.
    size_t bar = range.list ? cell.find('|', start) : std::string::npos;
    std::string piece = cell.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    long long v = 0;
    if (!engine::ParseWhole(piece, v)) return "\"" + piece + "\" is not a number";
    if (v < range.lo || v > range.hi)
      return piece + " is outside " + std::to_string(range.lo) + "-" + std::to_string(range.hi);
    if (bar == std::string::npos) return {};
    start = bar + 1;
  }
}

// Drops the rows of a product table with a value out of range, each logged with its file and line,
// so that no such product is ever dealt.
void DropRowsOutOfRange(const std::string& tableName, const std::string& file, DataTable& t) {
  for (const ColumnRange& range : PRODUCT_RANGES) {
    // A range of another table, or a column this table lacks, gives -1 and leaves the rows as they
    // are.
    int col = tableName == range.table ? t.ColumnIndex(range.column) : -1;
    if (col < 0) continue;
    std::vector<std::vector<std::string>> kept;
    for (size_t r = 0; r < t.rows.size(); ++r) {
      std::string fault = RangeFault(t.rows[r][static_cast<size_t>(col)], range);
      if (fault.empty())
        kept.push_back(std::move(t.rows[r]));
      else
        engine::Log::Error("Quillet {} line {}: {} {}; the row is skipped", file, r + 2, range.column, fault);
    }
    t.rows = std::move(kept);
  }
}
}  // namespace

// Returns a reference into the world's own storage, so assigning to it changes the fetcher for
// that world alone.
TableFetcher& DataManager::Fetcher() { return engine::World::Current().Local<FetcherSlot>().fn; }

TableFetcher DataManager::ContentFileFetcher() {
  // The lambda captures nothing and asks for the world when it is called, so it reads from the
  // world current at that moment and not from the one it was made in.
  return [](const std::string& source, std::string& text, std::string& error) {
    if (engine::World::Current().resources().ReadText(source, text)) return true;
    error = "cannot read " + source;
    return false;
  };
}

void DataManager::Awake() {
  if (!ClaimSingleton()) return;
  levelData = shelvesData = productData = productSet = nullptr;
  engine::Log::Info("读取数据");
}

engine::Routine DataManager::LoadDataIE() {
  // A table that cannot be had at all ends the load: the screens show the message instead.
  co_await LoadCSV("levelData", "data.csv");
  // Each step needs the table before it, so the first one missing skips the rest and the load ends
  // in the error branch below. The name "resourceData" fills shelvesData.
  if (levelData) co_await LoadCSV("resourceData", "resourceData.csv");
  if (shelvesData) co_await LoadCSV("productData", "productData.csv");
  if (productData) co_await LoadCSV("productSet", "productSet.csv");
  if (levelData && shelvesData && productData && productSet) {
    isLoadFinished = true;
    // A message already in loadError is kept; the general one is set only when there is none.
    engine::Log::Info("Quillet 数据全部读取完成");
  } else if (loadError.empty()) {
    loadError = "关卡数据读取失败,请重新启动游戏";
  }
}

std::string DataManager::CachePath(const std::string& fileName) const {
  const std::string& dir = engine::World::Current().resources().dataDir();
  // The "mem:" prefix is what ReadCache and WriteCache test to choose the map over the disk, so
  // all three must agree on it.
  return dir.empty() ? "mem:" + fileName : dir + "/" + fileName;
}

bool DataManager::ReadCache(const std::string& path, std::string& text) {
  if (path.rfind("mem:", 0) == 0) {
    auto it = memoryCache_.find(path);
    if (it == memoryCache_.end()) return false;
    text = it->second;
    return true;
  }
  std::error_code ec;
  // The error_code form reports trouble without throwing. A status that cannot be determined
  // counts as not existing, so it ends quietly as no copy.
  auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return false;  // no copy yet
  if (!std::filesystem::is_regular_file(status)) {
    engine::Log::Error("Quillet cache {} is not a file; ignored", path);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  // A failed open leaves the stream in its failed state. An empty file sets the fail state of ss
  // and not of in, so it passes here as an empty text.
  if (!in) {
    engine::Log::Error("Quillet cache {} could not be read; ignored", path);
    return false;
  }
  text = ss.str();
  return true;
}

void DataManager::WriteCache(const std::string& path, const std::string& text) {
  if (path.rfind("mem:", 0) == 0) {
    memoryCache_[path] = text;
    return;
  }
  // A failed write keeps the good copy there was (ReplaceFile leaves it and removes its own temporary file).
  if (std::optional<std::string> error = engine::ReplaceFile(path, text))
    engine::Log::Error("Quillet cache {} could not be written ({}); the copy there was is kept", path, *error);
}

// The names are taken by value because the routine suspends: its frame then owns them, where a
// reference could outlive the caller's strings.
engine::Routine DataManager::LoadCSV(std::string tableName, std::string fileName) {
  std::string source = std::string(SOURCE_FOLDER) + fileName;
  std::string cache = CachePath(fileName);
  double delay = FIRST_RETRY_DELAY;
  for (int attempt = 1; attempt <= MAX_LOAD_ATTEMPTS; ++attempt) {
    std::string text, error;
    bool ok = false;
    // A fetcher that is set answers at once, without suspending; the web request is awaited. Both
    // paths leave the same three results: ok, text and error.
    if (Fetcher()) {
      ok = Fetcher()(source, text, error);
    } else {
      auto request = engine::WebRequest::Get(engine::WebRequest::ContentUrl(source));
      co_await request->SendWebRequest();
      ok = request->result == engine::WebRequest::Result::Success;
      text = request->downloadHandler.text;
      error = request->error;
    }
    if (ok) {
      std::string parseError;
      if (auto fetched = DataTable::Parse(text, parseError)) {
        // Only the parsed table loses rows. The cache receives the text exactly as fetched, so a
        // table read back from it has to go through the same check again.
        DropRowsOutOfRange(tableName, fileName, *fetched);
        // Play uses the table as fetched; the cache is only a fallback, so a failed write costs nothing.
        WriteCache(cache, text);
        engine::Log::Info("数据读取成功 {}", fileName);
        // This overwrites a cached copy that an earlier failed attempt may have put in the field.
        // Because a new table object is made, anyone holding the old shared_ptr keeps the old
        // table intact.
        if (auto* field = TableField(tableName)) *field = std::make_shared<DataTable>(std::move(*fetched));
        engine::Log::Info("数据读取完成 {}", fileName);
        co_return;
      }
      // A malformed shipped table stays malformed: keep the cached copy and do not ask again.
      engine::Log::Error("Quillet {} refused, {}; the cached copy is kept", source, parseError);
      ReadData(tableName, cache);
      co_return;
    }
    engine::Log::Warning("数据读取失败 {} (attempt {}): {}", source, attempt, error);
    // The cached copy fills the field after the first failure, yet the retries go on, as a later
    // fetch may still replace it. The caller waits until a fetch succeeds or the attempts run out.
    ReadData(tableName, cache);
    // No wait follows the last attempt. With 5 attempts the waits are 0.5, 1, 2 and 4 seconds, 7.5
    // in all, besides the time of the requests.
    if (attempt < MAX_LOAD_ATTEMPTS) {
      co_await engine::WaitForSecondsRealtime(delay);
      delay *= 2;
    }
  }
  engine::Log::Error("Quillet {} could not be loaded after {} attempts", source, MAX_LOAD_ATTEMPTS);
}

std::shared_ptr<DataTable>* DataManager::TableField(const std::string& tableName) {
  std::shared_ptr<DataTable>* field = tableName == "resourceData"  ? &shelvesData
                                      : tableName == "levelData"   ? &levelData
                                      : tableName == "productData" ? &productData
                                      : tableName == "productSet"  ? &productSet
                                                                   : nullptr;
  if (!field) engine::Log::Error("未找到路径 {}", tableName);
  return field;
}

void DataManager::ReadData(const std::string& tableName, const std::string& cachePath) {
  std::shared_ptr<DataTable>* field = TableField(tableName);
  if (!field || *field) return;  // a table already in hand (fetched) beats any cached copy
  if (auto t = OpenCSV(cachePath)) {
    DropRowsOutOfRange(tableName, cachePath, *t);
    *field = std::move(t);
  }
}

// Null stands both for no cached copy and for one that does not parse; only ReadData's field check
// tells a caller whether a table is in hand.
std::shared_ptr<DataTable> DataManager::OpenCSV(const std::string& filePath) {
  std::string text;
  if (!ReadCache(filePath, text)) return nullptr;  // no copy yet
  std::string error;
  auto t = DataTable::Parse(text, error);
  if (!t) {
    engine::Log::Error("Quillet {}: {}", filePath, error);
    return nullptr;
  }
  return std::make_shared<DataTable>(std::move(*t));
}

std::string DataManager::FindDataByID(const DataTable* table, int id, const std::string& targetColumnName) {
  if (!table || table->rows.empty()) {
    engine::Log::Error("DataTable is null or empty.");
    return {};
  }
  // The first column serves as the ID and is compared as text, so a cell "007" does not match ID
  // 7. When several rows match, the first one is used.
  std::vector<size_t> match = table->Select(table->columns[0], std::to_string(id));
  int col = table->ColumnIndex(targetColumnName);
  if (match.empty() || col < 0) {
    engine::Log::Error("Model with ID {} not found.", id);
    return {};
  }
  return table->rows[match[0]][static_cast<size_t>(col)];
}

LevelConfig DataManager::LoadConfig(int level) {
  LevelConfig c;
  // The level is a row index from 0, not an ID. Five columns are required because row[1] to row[4]
  // are read below.
  if (!levelData || level < 0 || level >= static_cast<int>(levelData->rowCount()) || levelData->columns.size() < 5) {
    engine::Log::Error("Quillet data.csv has no row {}", level);
    return c;
  }
  const auto& row = levelData->rows[static_cast<size_t>(level)];
  int shelfRow = -1;
  bool ok = engine::ParseWhole(row[1], c.levelTime) && engine::ParseWhole(row[2], c.levelGroupAmount) &&
            engine::ParseWhole(row[3], c.levelStartTwoTypeRate) && engine::ParseWhole(row[4], shelfRow);
  if (!ok) {
    engine::Log::Error("Quillet data.csv row {} (line {}) holds a value that is not a number", level, level + 2);
    // The parsing stops at the first bad value and may already have filled earlier fields of c, so
    // a fresh config is returned in place of a half-filled one.
    return LevelConfig{};
  }
  int line = level + 2;
  c.levelTime = Clamped(c.levelTime, LEVEL_TIME_RANGE.first, LEVEL_TIME_RANGE.second, "time", line);
  // With GROUPS_RANGE at 0-200, a row asking for 99999999 groups gets 200.
  c.levelGroupAmount = Clamped(c.levelGroupAmount, GROUPS_RANGE.first, GROUPS_RANGE.second, "groups", line);
  c.levelStartTwoTypeRate = Clamped(c.levelStartTwoTypeRate, 0.0f, 1.0f, "two-type rate", line);
  // The fifth column is a row index into the shelf table. When it does not fit, the clamped
  // numbers are still returned and only the path stays empty.
  if (shelvesData && shelfRow >= 0 && shelfRow < static_cast<int>(shelvesData->rowCount()) &&
      shelvesData->columns.size() >= 2)
    c.shelvePrefabPath = shelvesData->rows[static_cast<size_t>(shelfRow)][1];
  else
    engine::Log::Error("Quillet resourceData.csv has no row {} (data.csv line {})", shelfRow, level + 2);
  return c;
}

void DataManager::StartFindID(int setID, std::vector<engine::Handle<engine::GameObject>>& resultList) {
  std::string products = FindDataByID(productSet.get(), setID, "products");
  if (products.empty()) return;
  size_t start = 0;
  // The bound includes size() so that a text ending in "|" still yields its last, empty piece;
  // substr accepts that position.
  while (start <= products.size()) {
    size_t bar = products.find('|', start);
    std::string piece = products.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    int id = 0;
    engine::GameObject* tpl = nullptr;
    if (engine::ParseWhole(piece, id)) {
      std::string path = FindDataByID(productData.get(), id, "model");
      if (!path.empty()) tpl = engine::Resources::LoadTemplate(path);
    } else {
      engine::Log::Error("Quillet productSet.csv set {}: \"{}\" is not a product ID", setID, piece);
    }
    // Every piece adds one entry, null when its ID or model could not be resolved, so entry k of
    // what is appended belongs to piece k. Callers have to expect nulls.
    resultList.push_back(tpl);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

void DataManager::SaveCSV(const std::string& csvPath, const DataTable& sheet) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(csvPath).parent_path(), ec);
  // A table without rows turns into an empty text, which would replace an existing file's content;
  // returning here leaves that file alone.
  if (sheet.rows.empty()) return;
  if (std::optional<std::string> error = engine::ReplaceFile(csvPath, sheet.ToCsv()))
    engine::Log::Error("{} could not be written ({})", csvPath, *error);
}

}  // namespace PlatformSDK
