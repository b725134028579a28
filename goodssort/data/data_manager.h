// The level, shelf and product tables: fetched from the read-only data folder through a local
// request, cached in the writable data folder, parsed into in-memory tables, and asked for the
// settings of a level and the good templates of a product set.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/mono_singleton.h"
#include "goodssort/data/data_table.h"

namespace engine {
class GameObject;
}

namespace PlatformSDK {

struct LevelConfig {
  int levelTime = 0;
  int levelGroupAmount = 0;
  float levelStartTwoTypeRate = 0;
  std::string shelvePrefabPath;
};

// Fetches the text of a shipped table; false with `error` set when the request failed.
using TableFetcher = std::function<bool(const std::string& source, std::string& text, std::string& error)>;

class DataManager : public Utilities::MonoSingleton<DataManager> {
 public:
  static constexpr int MAX_LOAD_ATTEMPTS = 5;
  static constexpr double FIRST_RETRY_DELAY = 0.5;  // real seconds, doubled after every failure
  static constexpr const char* SOURCE_FOLDER = "StreamingAssets/0818b/";
  // Sane ranges of the level table's columns; values outside are clamped with a log line.
  static constexpr std::pair<int, int> LEVEL_TIME_RANGE{1, 3600};  // seconds
  static constexpr std::pair<int, int> GROUPS_RANGE{0, 200};

  std::shared_ptr<DataTable> levelData, shelvesData, productData, productSet;
  bool isLoadFinished = false;
  // Set when a table could not be loaded at all: what the screens show instead of waiting.
  std::string loadError;

  engine::Routine LoadDataIE();
  engine::Routine LoadCSV(std::string tableName, std::string fileName);
  void ReadData(const std::string& tableName, const std::string& cachePath);
  std::shared_ptr<DataTable> OpenCSV(const std::string& filePath);
  std::string FindDataByID(const DataTable* table, int id, const std::string& targetColumnName);
  LevelConfig LoadConfig(int level);
  void StartFindID(int setID, std::vector<engine::Handle<engine::GameObject>>& resultList);
  void SaveCSV(const std::string& csvPath, const DataTable& sheet);
  int levelCount() const { return levelData ? static_cast<int>(levelData->rowCount()) : 0; }

  // Per world; empty (the default) uses the engine's web request; tests set it to simulate failures.
  static TableFetcher& Fetcher();
  // Reads the shipped file on the spot, without the request's worker thread (tests, tools).
  static TableFetcher ContentFileFetcher();

 protected:
  void Awake() override;

 private:
  bool ReadCache(const std::string& path, std::string& text);
  void WriteCache(const std::string& path, const std::string& text);
  std::string CachePath(const std::string& fileName) const;
  std::shared_ptr<DataTable>* TableField(const std::string& tableName);
  std::map<std::string, std::string> memoryCache_;  // when there is no writable data folder
};

}  // namespace PlatformSDK
