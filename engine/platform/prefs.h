// The preference store: integer, float and string slots by key, kept in an SQLite file in the
// writable data folder (strings as TEXT; files written when they were BLOBs read as well).
// Every write is committed before the call returns, so it survives a crash of the process.
// Keys reach SQL only as bound parameters. While a store is open it holds the file's lock, so a
// second program (another copy of the game) finds it locked and runs in memory.
//
// A file that cannot be used (locked by another program, read-only, damaged) is named in one log
// line and left exactly as it is; the store then runs in memory on defaults, so the game goes on
// and nothing it could not read is ever overwritten.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/world_system.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore final : public WorldSystem {
 public:
  // The world's store: "prefs.sqlite" in its data folder, in memory without one.
  explicit PreferenceStore(World& world);
  enum class Backing { File, Memory };

  // Opens (or creates) the store at `path`; an empty path keeps it in memory. `busyTimeoutMs` is
  // how long a write waits for another program's lock on the file before it gives up.
  explicit PreferenceStore(const std::string& path, int busyTimeoutMs = 200);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key that is absent, or that holds another type of value, reads as `def` (the latter with a
  // log line naming the key).
  int GetInt(const std::string& key, int def = 0);
  void SetInt(const std::string& key, int v);
  float GetFloat(const std::string& key, float def = 0);
  void SetFloat(const std::string& key, float v);
  std::string GetString(const std::string& key, const std::string& def = "");
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key);
  // The value of `key` as text, whatever its kind (a number in SQLite's decimal form); nullopt
  // when absent. For tools that show the store (the web page's status object).
  std::optional<std::string> GetAsText(const std::string& key);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // File when the store writes to its file; Memory for an empty path or an unusable file.
  Backing backing() const { return backing_; }
  const std::string& path() const { return path_; }

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  class Row;

  bool OpenFile(const std::string& file, int busyTimeoutMs);
  void OpenMemory();
  bool Prepare();
  void Close();
  // Runs the write statement `s` (key bound as ?1, the rest by the caller).
  void Write(sqlite3_stmt* s, const std::string& key);
  bool Exec(const char* sql);
  std::string Where() const { return backing_ == Backing::File ? path_ : "(in memory)"; }

  std::string path_;
  Backing backing_ = Backing::Memory;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine
