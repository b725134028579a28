/*
 * Checks the preference store from outside: what it saves to an SQLite file, and what it does when
 * that file cannot be used. A typical test opens a store in an inner block, writes, lets the
 * block's end close it, then opens the same path again. The closing matters, because an open store
 * keeps others out and a second one falls back to memory. Where the bytes themselves count, the
 * tests read the file directly or query it through the SQLite API. Log capture shows that a
 * fallback is reported once, and forked processes cover races and sudden death.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "tests/support/disk_full.h"

using engine::LogCapture;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole content. Writing an empty string still creates the file, with 0 bytes.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fresh folder per test, removed afterwards.
class PrefsFile : public testing::Test {
 protected:
  // mkdtemp writes the final name into the buffer it is given, so the template must be a mutable
  // string. The paths are set only once the folder exists; a failed ASSERT here keeps the test
  // body from running.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pocketduo-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = (dir / "prefs.sqlite").string();
  }
  // The error_code overloads keep this from throwing when a test never made the file or has
  // already removed the folder.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string file;
};

// Keys that would alter a statement if pasted into its text, plus an empty and a non-ASCII one.
// Their order counts: the test numbers them from 1 and expects them back in that order.
const std::string kSqlKeys[] = {
    "plain", "it's", "\"quoted\"", "x'); DROP TABLE prefs; --", "k\" OR 1=1 --", "", "金币",
};

}  // namespace

// Covers the ends of each range: the int limits, very small and infinite floats, an empty string,
// a zero byte inside a string and a 20000-byte string.
TEST_F(PrefsFile, EveryTypeOfValueComesBackAfterReopening) {
  const int ints[] = {0, -1, 42, INT_MAX, INT_MIN};
  const float floats[] = {0.0f, -2.5f, 1e-30f, 3.4e38f, std::numeric_limits<float>::infinity()};
  // The length argument keeps all three bytes of "a\0b"; without it the string would end at the
  // zero byte.
  const std::string strings[] = {"", "hello", "你好，世界", std::string("a\0b", 3), std::string(20000, 'z')};
  {
    PreferenceStore store(file);
    ASSERT_EQ(store.backing(), PreferenceStore::Backing::File);
    for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    // Kept out of the array because NaN never equals itself, so EXPECT_EQ could not check it.
    // SQLite also turns a bound NaN into NULL, which makes its return worth a test of its own.
    store.SetFloat("nan", NAN);
  }
  PreferenceStore store(file);
  // The defaults 7 and "d" occur in none of the arrays, so a lost key cannot pass by returning its
  // default.
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]) << i;
  for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(store.GetFloat("f" + std::to_string(i), 7), floats[i]) << i;
  for (size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(store.GetString("s" + std::to_string(i), "d"), strings[i]) << i;
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetInt("absent", 9), 9);
  EXPECT_EQ(store.GetString("absent", "def"), "def");
  EXPECT_FALSE(store.HasKey("absent"));
}

TEST_F(PrefsFile, KeysWithQuotesAndSqlAreStoredVerbatim) {
  int n = 0;
  {
    PreferenceStore store(file);
    // The values 1 to 7 record the order of writing, which the query below sorts by.
    for (const std::string& key : kSqlKeys) store.SetInt(key, ++n);
  }
  // Exactly these keys exist, spelled as given.
  sqlite3* db = nullptr;
  // Looks at the table without the store's own code, so a key altered the same way on writing and
  // on reading would still show.
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY value", -1, &s, nullptr), SQLITE_OK);
  std::vector<std::string> stored;
  // The length comes from the column and not from a terminating zero, so the comparison covers the
  // whole key.
  while (sqlite3_step(s) == SQLITE_ROW)
    stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  EXPECT_EQ(stored, std::vector<std::string>(std::begin(kSqlKeys), std::end(kSqlKeys)));

  PreferenceStore store(file);
  n = 0;
  for (const std::string& key : kSqlKeys) EXPECT_EQ(store.GetInt(key, -1), ++n) << key;
}

// Reads do not convert between types: 1.5 read as an int gives the default 3, not 1. Each of the
// four mismatched reads logs one line.
TEST(Prefs, ValueOfAnotherTypeReadsAsTheDefaultWithALogLine) {
  PreferenceStore store("");
  store.SetString("gold", "lots");
  store.SetFloat("speed", 1.5f);
  // Made after the writes, so that the count of four covers the reads alone.
  LogCapture log;
  EXPECT_EQ(store.GetInt("gold", 5), 5);
  EXPECT_EQ(store.GetFloat("gold", 2.0f), 2.0f);
  EXPECT_EQ(store.GetString("speed", "x"), "x");
  EXPECT_EQ(store.GetInt("speed", 3), 3);
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"gold\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"speed\""));
  // The mismatched reads left the stored value in place.
  EXPECT_TRUE(store.HasKey("gold"));
  // Writing another type replaces the slot.
  store.SetInt("gold", 12);
  EXPECT_EQ(store.GetInt("gold"), 12);
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
  PreferenceStore store("");
  EXPECT_EQ(store.backing(), PreferenceStore::Backing::Memory);
  store.SetInt("a", 1);
  store.SetString("b", "two");
  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  // The store must stay usable after everything was deleted, including for a key that was deleted
  // singly before.
  store.SetInt("a", 3);
  EXPECT_EQ(store.GetInt("a"), 3);
}

TEST_F(PrefsFile, AMissingDataFolderAndFileAreCreated) {
  std::string nested = (dir / "a" / "b" / "prefs.sqlite").string();
  LogCapture log;
  {
    PreferenceStore store(nested);
    EXPECT_EQ(store.backing(), PreferenceStore::Backing::File);
    store.SetInt("x", 1);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, nested));
  // The temporary store can own the file only because the one above was closed at the end of its
  // block.
  EXPECT_EQ(PreferenceStore(nested).GetInt("x"), 1);
}

// A store file that cannot be used is left byte for byte as it was; the game runs on defaults.
struct UnusableCase {
  const char* name;
  const char* logged;  // part of the log line
  // A plain function pointer, so the lambdas in the table can capture nothing and get the path as
  // their argument.
  void (*make)(const std::string& file);
};

// 200 values of 100 bytes make 20000 bytes, more than the three 4096-byte pages the damaged-page
// case asks for. The store closes on return, so callers may then edit the file.
void MakeValidStore(const std::string& file) {
  PreferenceStore store(file);
  for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

const UnusableCase kUnusable[] = {
    {"garbage", "damaged", [](const std::string& f) { WriteAll(f, std::string(8192, '\x5a')); }},
    {"text file", "damaged", [](const std::string& f) { WriteAll(f, "gold=100\nlives=5\n"); }},
    {"damaged page", "damaged",
     [](const std::string& f) {
       MakeValidStore(f);
       std::string bytes = ReadAll(f);
       // Makes sure the second page exists and is not the last. A failure here leaves only this
       // lambda; the calling test goes on with an undamaged file.
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // Overwrites bytes 4104 to 4495. The first page, with the database header, stays whole, so
       // the damage is not visible from the start of the file.
       for (size_t i = 4096 + 8; i < 4096 + 400; ++i) bytes[i] = '\xff';  // inside the second page
       WriteAll(f, bytes);
     }},
    {"read-only", "read-only",
     [](const std::string& f) {
       MakeValidStore(f);
       // Permissions are taken away last, since filling the store needs write access.
       fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     }},
};

TEST_F(PrefsFile, AnUnusableFileIsLeftAsItIsAndTheGameGoesOnInMemory) {
  for (const UnusableCase& c : kUnusable) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder. The read-only file can be removed too, as removal
    // depends on the folder's permissions and not the file's.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    // Taken after the case has made its file and before the store sees it.
    const std::string before = ReadAll(file);
    {
      LogCapture log;
      PreferenceStore store(file);
      EXPECT_EQ(store.backing(), PreferenceStore::Backing::Memory);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
      EXPECT_NE(log.lines()[0].text.find(file), std::string::npos) << log.lines()[0].text;
      EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
      // The memory store starts empty: the last two cases have "key1" in their file, yet nothing
      // of it is carried over.
      EXPECT_EQ(store.GetInt("key1", -1), -1);
      store.SetInt("key1", 5);
      EXPECT_EQ(store.GetInt("key1"), 5);
    }
    EXPECT_EQ(ReadAll(file), before);
    // A leftover write-ahead log would mean that the store had begun to work on a file it then
    // refused.
    EXPECT_FALSE(fs::exists(file + "-wal"));
  }
}

TEST_F(PrefsFile, ASecondCopyFindsTheStoreLockedAndLeavesItAlone) {
  PreferenceStore first(file);
  first.SetInt("lives", 5);
  {
    LogCapture log;
    // With a timeout of 0 the second store does not wait for the lock, which the first holds
    // throughout.
    PreferenceStore second(file, /*busyTimeoutMs=*/0);
    EXPECT_EQ(second.backing(), PreferenceStore::Backing::Memory);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("locked"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(second.GetInt("lives", 0), 0);
    second.SetInt("lives", 1);
  }
  // The second store is gone by now; neither its write of 1 nor its closing may disturb the first.
  first.SetInt("gold", 10);
  EXPECT_EQ(first.GetInt("lives"), 5);
  EXPECT_EQ(first.GetInt("gold"), 10);
}

// Two copies started at the same instant on one data folder, many times over: exactly one owns the
// store each time (the other says it is in use and plays in memory), and the owner's writes land.
TEST_F(PrefsFile, OfTwoCopiesStartedTogetherExactlyOneOwnsTheStore) {
  // The letters are sorted later, so one owner and one in-memory copy give "FM" in whichever order
  // they report. Two owners would give "FF", and any other outcome puts a '?' in front.
  enum : char { OWNER = 'F', IN_MEMORY = 'M', OTHER = '?' };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(dir);  // a fresh folder each time: the race for a store not made yet
    if (round % 2) {      // and with a store from an earlier run
      fs::create_directories(dir);
      PreferenceStore(file).SetInt("earlier", 1);
    }
    // Three pipes set the pace: go releases both children at once, said carries one verdict byte
    // from each, and quit lets them end.
    int go[2], said[2], quit[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(said), 0);
    ASSERT_EQ(pipe(quit), 0);
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        char byte;
        // Blocks until the parent writes. Both children read the same pipe, and each takes one of
        // its two bytes.
        if (read(go[0], &byte, 1) != 1) _exit(2);
        PreferenceStore store(file);
        char verdict = store.backing() == PreferenceStore::Backing::File      ? OWNER
                       : store.fallback() == PreferenceStore::Fallback::InUse ? IN_MEMORY
                                                                              : OTHER;
        // Written before the verdict is sent, so the parent cannot let the child go before the
        // write has returned.
        if (verdict == OWNER) store.SetInt("owner", static_cast<int>(getpid()));
        if (write(said[1], &verdict, 1) != 1) _exit(2);
        if (read(quit[0], &byte, 1) != 1) _exit(2);  // holds the store until both have tried
        // _exit runs no destructors, so the store is not closed in an orderly way; the owner's
        // value must already be in the file.
        _exit(0);
      }
    }
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    std::string verdicts(2, ' ');
    // One byte per read, as a single read of two could return early with only the first verdict.
    ASSERT_EQ(read(said[0], &verdicts[0], 1), 1);
    ASSERT_EQ(read(said[0], &verdicts[1], 1), 1);
    ASSERT_EQ(write(quit[1], "qq", 2), 2);
    // Waiting for both children also makes sure that no process still holds the store when it is
    // opened again below.
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int fd : {go[0], go[1], said[0], said[1], quit[0], quit[1]}) close(fd);
    std::sort(verdicts.begin(), verdicts.end());
    EXPECT_EQ(verdicts, "FM");
    PreferenceStore after(file);
    ASSERT_EQ(after.backing(), PreferenceStore::Backing::File);
    EXPECT_TRUE(after.GetInt("owner") == children[0] || after.GetInt("owner") == children[1]);
    // Odd rounds started with "earlier" set to 1, even rounds without a store, so the expected
    // value equals round % 2.
    EXPECT_EQ(after.GetInt("earlier", 0), round % 2);
  }
}

// A start that lost a race in an older build could leave a 0-byte file: it holds nothing, so it
// is made new rather than refused as damaged.
TEST_F(PrefsFile, AZeroByteStoreIsMadeNew) {
  WriteAll(file, "");
  {
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.backing(), PreferenceStore::Backing::File);
    // Only an error line naming the file would mean a refusal; an info line may name it.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, file));
    store.SetInt("lives", 4);
  }
  EXPECT_EQ(PreferenceStore(file).GetInt("lives"), 4);
}

// A write that fails for a full disk: one log line for the whole run, the run keeps every value it
// set (in memory), and the file keeps what it held before.
TEST_F(PrefsFile, OnAFullDiskTheRunGoesOnInMemoryAndTheFileKeepsItsLastState) {
  {
    PreferenceStore store(file);
    store.SetInt("gold", 100);
    store.SetString("skins", R"(["a"])");
    LogCapture log;
    {
      // fs::file_size throws for a missing file, so this line relies on the "-wal" file being
      // there while the store is open.
      DiskFull full(std::max(fs::file_size(file), fs::file_size(file + "-wal")));  // no file grows
      // 1,000,000 bytes in all, far more than the two small values before them, so writing fails
      // during this loop. The two changes after it then reach memory only.
      for (int i = 0; i < 50; ++i) store.SetString("big" + std::to_string(i), std::string(20000, 'x'));
      store.SetInt("gold", 250);
      store.DeleteKey("skins");
    }
    // Asked after the block with DiskFull has ended: the store does not return to its file within
    // the run.
    EXPECT_EQ(store.backing(), PreferenceStore::Backing::Memory);
    EXPECT_EQ(store.fallback(), PreferenceStore::Fallback::WriteFailed);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(file), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(store.GetInt("gold"), 250);
    EXPECT_EQ(store.GetString("big49"), std::string(20000, 'x'));
    EXPECT_FALSE(store.HasKey("skins"));
  }
  PreferenceStore after(file);
  ASSERT_EQ(after.backing(), PreferenceStore::Backing::File);
  // Neither 250 nor the deletion of "skins" reached the file, though the running store showed
  // both.
  EXPECT_EQ(after.GetInt("gold"), 100);
  EXPECT_EQ(after.GetString("skins"), R"(["a"])");
}

// SIGKILL cannot be caught, so nothing is flushed or closed at the end. Whatever is read back must
// have been stored by the Set calls themselves.
TEST_F(PrefsFile, WritesSurviveTheProcessBeingKilled) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    PreferenceStore store(file);
    for (int i = 0; i < 100; ++i) store.SetInt("level" + std::to_string(i), i * 3);
    store.SetString("last", "written just before the kill");
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    for (;;) pause();  // killed here, the store still open
  }
  // With the parent's own write end closed, a child that dies early makes the read below return 0
  // and fail, instead of blocking for ever.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  PreferenceStore store(file);
  ASSERT_EQ(store.backing(), PreferenceStore::Backing::File);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(store.GetInt("level" + std::to_string(i), -1), i * 3) << i;
  EXPECT_EQ(store.GetString("last"), "written just before the kill");
}

// Stores written before strings were TEXT hold them as BLOBs: the same schema, made here by hand.
TEST_F(PrefsFile, AStoreWithBlobStringsIsReadAndRewrittenAsText) {
  // Values are kept as text and converted by kind on insertion, so "250" is bound as an integer
  // and "0.5" as a double.
  struct OldRow {
    const char* key;
    int kind;  // 0 integer, 1 float, 2 string
    std::string value;
  };
  const OldRow rows[] = {
      {"TUGWICK_AWOKE_THEMES", 2, R"(["春天","b"])"},
      {"TUGWICK_FASTEST_RECORD", 2, "\"00:01:35.5000000\""},
      {"utc", 2, "2026-03-14 12:00:00"},
      {"empty", 2, ""},
      {"nul", 2, std::string("a\0b", 3)},
      {"goldAmount", 0, "250"},
      {"TUGWICK_REWARD_PROGRESS", 1, "0.5"},
  };
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps the storage class that was bound: a
    // blob stays a blob.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, ?2, ?3)", -1, &s, nullptr), SQLITE_OK);
    for (const OldRow& r : rows) {
      sqlite3_bind_text(s, 1, r.key, -1, SQLITE_STATIC);
      sqlite3_bind_int(s, 2, r.kind);
      if (r.kind == 0) sqlite3_bind_int(s, 3, std::stoi(r.value));
      if (r.kind == 1) sqlite3_bind_double(s, 3, std::stod(r.value));
      // SQLITE_STATIC makes no copy, which is fine as the rows outlive the step. For the empty
      // string the pointer is still non-null, which gives a zero-length blob and not NULL.
      if (r.kind == 2) sqlite3_bind_blob(s, 3, r.value.data(), static_cast<int>(r.value.size()), SQLITE_STATIC);
      ASSERT_EQ(sqlite3_step(s), SQLITE_DONE) << r.key;
      // A statement must be reset before it can be bound again for the next row.
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  // Gives SQLite's own name for how a value is stored, or an empty string for an absent key. It
  // opens its own connection, so it is called only while no store is open.
  auto storageClass = [&](const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    std::string type = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return type;
  };
  // Confirms that the hand-made rows really are blobs, without which the rest would prove nothing.
  ASSERT_EQ(storageClass("utc"), "blob");
  {
    PreferenceStore store(file);
    ASSERT_EQ(store.backing(), PreferenceStore::Backing::File);
    for (const OldRow& r : rows) {
      if (r.kind != 2) continue;
      // The default "absent" tells a missing row from the row whose value is empty.
      EXPECT_EQ(store.GetString(r.key, "absent"), r.value) << r.key;
    }
    EXPECT_EQ(store.GetInt("goldAmount"), 250);
    EXPECT_FLOAT_EQ(store.GetFloat("TUGWICK_REWARD_PROGRESS"), 0.5f);
    store.SetString("utc", "2026-03-15 08:30:00");
  }
  // The row became text because it was written again.
  EXPECT_EQ(storageClass("utc"), "text");
  EXPECT_EQ(PreferenceStore(file).GetString("utc"), "2026-03-15 08:30:00");
}
