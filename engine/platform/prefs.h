// The preference store: integer, float and string slots by key, kept in an SQLite file in the
// writable data folder (strings as TEXT; files written when they were BLOBs read as well).
// Every write is committed before the call returns, so it survives a crash of the process.
// Keys reach SQL only as bound parameters.
//
// One store per file: before SQLite opens it, the store takes an exclusive lock on "FILE.lock"
// (flock, held until the store is gone), so of two copies of the game started together exactly one
// owns the file and the other runs in memory. A 0-byte file (a start that never wrote) is new.
//
// A file that cannot be used (locked by another copy, read-only, damaged) is named in one log line
// and left exactly as it is; the store then runs in memory on defaults, so the game goes on and
// nothing it could not read is ever overwritten. A write that fails later (a full disk) is named in
// one log line too; the store then carries on in memory from what the file held, so the run keeps
// every value it set, and the file keeps its last good state.
#pragma once

#include <functional>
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
  // Why a store given a file keeps to memory: for the player's notice that progress is not saved.
  enum class Fallback { None, InUse, Unusable, WriteFailed };
  Fallback fallback() const { return fallback_; }

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  class Row;

  bool OpenFile(const std::string& file, int busyTimeoutMs);
  bool Lock(const std::string& file);
  void OpenMemory();
  bool Prepare();
  void Close();
  // Runs the write statement `which` with the key as ?1 and `bind` binding the rest; a failure on
  // the file moves the store to memory and writes there.
  using Binder = std::function<void(sqlite3_stmt*)>;
  void Write(sqlite3_stmt* PreferenceStore::*which, const std::string& key, const Binder& bind);
  bool Step(sqlite3_stmt* s, const std::string& key, const Binder& bind);
  // Copies what the file holds into an in-memory store and goes on there.
  void MoveToMemory();
  bool Exec(const char* sql);
  std::string Where() const { return backing_ == Backing::File ? path_ : "(in memory)"; }

  std::string path_;
  Backing backing_ = Backing::Memory;
  Fallback fallback_ = Fallback::None;
  int lockFd_ = -1;  // the open lock file while this store owns the file
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine
