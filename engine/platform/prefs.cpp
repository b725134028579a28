#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* const SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

const char* KindName(int kind) {
  switch (kind) {
    case 0:
      return "an integer";
    case 1:
      return "a float";
    case 2:
      return "a string";
    default:
      return "an unknown";
  }
}

void BindKey(sqlite3_stmt* s, const std::string& key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Why a file could not be used, worded for the log line.
std::string Reason(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "is locked by another program";
    case SQLITE_READONLY:
      return "is read-only";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return std::string("is damaged (") + sqlite3_errmsg(db) + ")";
    default:
      return std::string("could not be opened (") + sqlite3_errmsg(db) + ")";
  }
}

}  // namespace

// One lookup of a key: steps the select statement and resets it when the row has been read.
class PreferenceStore::Row {
 public:
  Row(PreferenceStore& store, const std::string& key) : s_(store.select_) {
    BindKey(s_, key);
    int rc = sqlite3_step(s_);
    found_ = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      Log::Error("preference store {}: reading \"{}\" failed ({})", store.Where(), key, sqlite3_errmsg(store.db_));
  }
  ~Row() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  bool found() const { return found_; }
  // True when the slot holds a value of `wanted`; otherwise logs that it holds another type.
  bool Holds(Kind wanted, const std::string& key) const {
    if (!found_) return false;
    int kind = sqlite3_column_int(s_, 0);
    if (kind == static_cast<int>(wanted)) return true;
    Log::Error("preference \"{}\" holds {} value, not {}; reading the default", key, KindName(kind),
               KindName(static_cast<int>(wanted)));
    return false;
  }
  sqlite3_stmt* stmt() const { return s_; }

 private:
  sqlite3_stmt* s_;
  bool found_ = false;
};

static std::string StorePath(World& world) {
  const std::string& dir = world.resources().dataDir();
  return dir.empty() ? std::string() : dir + "/prefs.sqlite";
}

PreferenceStore::PreferenceStore(World& world) : PreferenceStore(StorePath(world)) {}

PreferenceStore::PreferenceStore(const std::string& path, int busyTimeoutMs) : path_(path) {
  if (!path.empty() && OpenFile(path, busyTimeoutMs)) {
    backing_ = Backing::File;
    return;
  }
  OpenMemory();
}

PreferenceStore::~PreferenceStore() {
  Close();
  if (lockFd_ >= 0) close(lockFd_);
}

bool PreferenceStore::Lock(const std::string& file) {
  lockFd_ = open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) return false;
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  close(lockFd_);
  lockFd_ = -1;
  return false;
}

bool PreferenceStore::OpenFile(const std::string& file, int busyTimeoutMs) {
  auto refuse = [&](const std::string& reason) {
    Log::Error("preference store {} {}; left as it is, running on defaults in memory", file, reason);
    Close();
    if (lockFd_ >= 0) close(lockFd_);
    lockFd_ = -1;
    if (fallback_ == Fallback::None) fallback_ = Fallback::Unusable;
    return false;
  };
  std::error_code ec;
  if (fs::path parent = fs::path(file).parent_path(); !parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return refuse("could not be created (" + ec.message() + ")");
  }
  // Decided before anything touches the store, so a second copy never opens it at all.
  if (!Lock(file)) {
    if (errno != EWOULDBLOCK) return refuse("could not be locked (" + std::string(strerror(errno)) + ")");
    fallback_ = Fallback::InUse;
    return refuse("is locked by another copy of the game");
  }
  // A 0-byte file holds nothing: it is made new like a missing one.
  const bool existed = fs::exists(file, ec) && !(fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0);
  if (existed) {
    if (!fs::is_regular_file(file, ec)) return refuse("is not a file");
    // A file marked read-only is honoured even where the process could write it anyway (root).
    auto perms = fs::status(file, ec).permissions();
    if (access(file.c_str(), W_OK) != 0 || (perms & fs::perms::owner_write) == fs::perms::none)
      return refuse("is read-only");
  }

  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return refuse(Reason(db_, rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  // The game is the file's only user while it runs (the lock file says so): holding SQLite's lock
  // saves the per-commit lock calls and keeps the log's index in memory (no shared-memory file beside the store).
  if (!Exec("PRAGMA locking_mode=EXCLUSIVE")) return refuse(Reason(db_, sqlite3_errcode(db_)));

  // Read everything once before anything is written, so a damaged file is never touched.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return refuse(Reason(db_, rc));
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');
  if (verdict != "ok") return refuse("is damaged (" + verdict + ")");

  // A new file moves to the write-ahead log (see below) before its table is made: a commit to the
  // log does not wait for the disk (NORMAL), one through the rollback journal waits several times.
  if (!existed && !(Exec("PRAGMA synchronous=NORMAL") && Exec("PRAGMA journal_mode=WAL")))
    return refuse(Reason(db_, sqlite3_errcode(db_)));
  // A table of another layout under our name makes Prepare fail before anything is written.
  if (!Exec(SCHEMA)) return refuse(Reason(db_, sqlite3_errcode(db_)));
  if (!Prepare()) return refuse("has an unexpected layout");

  // Write-ahead log: a commit is on disk (in the log) when the call returns; NORMAL skips the
  // sync per commit, which loses nothing when only the process dies.
  sqlite3_stmt* mode = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(mode);
  bool wal =
      rc == SQLITE_ROW && sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
  sqlite3_finalize(mode);
  if (!wal) return refuse(rc == SQLITE_ROW ? std::string("could not use a write-ahead log") : Reason(db_, rc));
  if (!Exec("PRAGMA synchronous=NORMAL")) return refuse(Reason(db_, sqlite3_errcode(db_)));

  if (!existed) Log::Info("preference store {} created", file);
  return true;
}

void PreferenceStore::OpenMemory() {
  Close();
  backing_ = Backing::Memory;
  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  bool ok = rc == SQLITE_OK && Exec(SCHEMA) && Prepare();
  assert(ok && "an in-memory preference store could not be made");
  (void)ok;
}

bool PreferenceStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool PreferenceStore::Prepare() {
  auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prepare("SELECT kind, value FROM prefs WHERE key = ?1", &select_) &&
         prepare(
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
             &upsert_) &&
         prepare("DELETE FROM prefs WHERE key = ?1", &remove_) && prepare("DELETE FROM prefs", &clear_);
}

void PreferenceStore::Close() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &remove_, &clear_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::Step(sqlite3_stmt* s, const std::string& key, const Binder& bind) {
  if (s != clear_) BindKey(s, key);
  if (bind) bind(s);
  // Autocommit: the statement is its own transaction, committed before step returns (or rolled
  // back whole).
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE;
}

void PreferenceStore::Write(sqlite3_stmt* PreferenceStore::*which, const std::string& key, const Binder& bind) {
  if (Step(this->*which, key, bind)) {
    if (backing_ == Backing::File) DataFolderWritten();  // in the browser: on to IndexedDB
    return;
  }
  if (backing_ == Backing::Memory) {
    Log::Error("preference store {}: writing \"{}\" failed ({})", Where(), key, sqlite3_errmsg(db_));
    return;
  }
  // One line for the run: every later write goes to memory and cannot fail the same way.
  Log::Error(
      "preference store {}: writing \"{}\" failed ({}); the file keeps what it held, and this run goes on "
      "in memory",
      path_, key, sqlite3_errmsg(db_));
  MoveToMemory();
  if (!Step(this->*which, key, bind))
    Log::Error("preference store (in memory): writing \"{}\" failed ({})", key, sqlite3_errmsg(db_));
}

void PreferenceStore::MoveToMemory() {
  sqlite3* memory = nullptr;
  bool copied = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (copied) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db_, "main");
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
  }
  Close();
  backing_ = Backing::Memory;
  fallback_ = Fallback::WriteFailed;
  if (!copied) {
    if (memory) sqlite3_close(memory);
    Log::Error("preference store {} could not be copied to memory; this run goes on from defaults", path_);
    OpenMemory();
    return;
  }
  db_ = memory;
  bool ok = Prepare();
  assert(ok && "a copied preference store has no prefs table");
  (void)ok;
}

int PreferenceStore::GetInt(const std::string& key, int def) {
  Row row(*this, key);
  if (!row.Holds(Kind::Int, key)) return def;
  sqlite3_int64 v = sqlite3_column_int64(row.stmt(), 1);
  if (v < INT_MIN || v > INT_MAX) {
    Log::Error("preference \"{}\" holds {}, outside the integer range; reading the default", key, v);
    return def;
  }
  return static_cast<int>(v);
}

void PreferenceStore::SetInt(const std::string& key, int v) {
  Write(&PreferenceStore::upsert_, key, [v](sqlite3_stmt* s) {
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(s, 3, v);
  });
}

float PreferenceStore::GetFloat(const std::string& key, float def) {
  Row row(*this, key);
  if (!row.Holds(Kind::Float, key)) return def;
  // SQLite keeps a NaN as NULL.
  if (sqlite3_column_type(row.stmt(), 1) == SQLITE_NULL) return NAN;
  return static_cast<float>(sqlite3_column_double(row.stmt(), 1));
}

void PreferenceStore::SetFloat(const std::string& key, float v) {
  Write(&PreferenceStore::upsert_, key, [v](sqlite3_stmt* s) {
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
    sqlite3_bind_double(s, 3, v);
  });
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) {
  Row row(*this, key);
  if (!row.Holds(Kind::String, key)) return def;
  // Raw bytes of either storage class: stores written before strings were TEXT hold BLOBs.
  auto* text = static_cast<const char*>(sqlite3_column_blob(row.stmt(), 1));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row.stmt(), 1)));
}

void PreferenceStore::SetString(const std::string& key, const std::string& v) {
  Write(&PreferenceStore::upsert_, key, [&v](sqlite3_stmt* s) {
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::String));
    // As TEXT, so an outside reader sees it as written; bound with its length and read back as
    // bytes, so text with NUL bytes comes back whole.
    sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  });
}

bool PreferenceStore::HasKey(const std::string& key) { return Row(*this, key).found(); }

std::optional<std::string> PreferenceStore::GetAsText(const std::string& key) {
  Row row(*this, key);
  if (!row.found()) return std::nullopt;
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.stmt(), 1));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row.stmt(), 1)));
}

void PreferenceStore::DeleteKey(const std::string& key) { Write(&PreferenceStore::remove_, key, nullptr); }

void PreferenceStore::DeleteAll() { Write(&PreferenceStore::clear_, "(all keys)", nullptr); }

}  // namespace engine
