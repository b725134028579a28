// Typed preference values: lazy reads, write-through, the missing-key error and stored encodings.
#include "framework/pref_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"
#include "framework/sign_checker.h"
#include "framework/time_span.h"
#include "tests/support/disk_full.h"
#include "tests/support/temp_content.h"

using namespace GameExtension;

namespace {

// Checks the typed preference wrappers against the store they write to. A wrapper is built from a
// key alone and uses the store of the current world, so a World or Harness has to exist before one
// is used. Tests write through a wrapper and look in the store, or plant a raw value there and
// read it with a new wrapper. Later tests reopen the store file, read it with sqlite3, and move
// the wall clock to check the daily sign-in kept in the same store.
class PrefTest : public ::testing::Test {
 protected:
  engine::PreferenceStore& store() { return world.System<engine::PreferenceStore>(); }
  engine::World world;
};

TEST_F(PrefTest, MissingKeyGivesTheDefaultOrTheErrorAndWritesNothing) {
  PrefInt coins("TUGWICK_COIN");
  EXPECT_EQ(coins.GetValue(0), 0);
  EXPECT_EQ(coins.GetValue(4), 4);
  // Caught by hand because the message is checked as well as the type: a fixed text followed by
  // the key.
  try {
    coins.GetValue();
    FAIL() << "expected the missing-key error";
  } catch (const PrefKeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), "无该键值对:TUGWICK_COIN");
  }
  EXPECT_FALSE(store().HasKey("TUGWICK_COIN"));
  // A default that was handed out is not cached, so the wrapper still counts as not loaded.
  EXPECT_FALSE(coins.isLoaded());
}

TEST_F(PrefTest, FirstReadLoadsOnceAndLaterWritesRefreshTheCache) {
  PrefInt coins("TUGWICK_COIN");
  coins.SetValue(5);
  // A write before the first read reaches the store but does not mark the wrapper as loaded; the
  // next GetValue does the loading.
  EXPECT_FALSE(coins.isLoaded());
  EXPECT_EQ(coins.GetValue(), 5);
  store().SetInt("TUGWICK_COIN", 9);  // written behind the wrapper's back: not seen
  EXPECT_EQ(coins.GetValue(), 5);
  // SetValue returns the wrapper, so calls chain. The wrapper is loaded by now, and each write has
  // to refresh the cache along with the store.
  coins.SetValue(7).SetValue(8);
  EXPECT_EQ(coins.GetValue(), 8);
  EXPECT_EQ(store().GetInt("TUGWICK_COIN"), 8);
  store().DeleteKey("TUGWICK_COIN");  // a deletion is seen
  // The cache still held 8, so presence must be asked of the store on each read for the default to
  // win here.
  EXPECT_EQ(coins.GetValue(3), 3);
  EXPECT_THROW(coins.GetValue(), PrefKeyNotFoundError);
}

TEST_F(PrefTest, BoolReadsTrueOnlyForAStoredOne) {
  // The rule is "equal to 1", not "not zero": a stored 2 or -1 reads as false.
  for (auto [stored, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    store().SetInt("TUGWICK_MUSIC", stored);
    // A new wrapper for each pass, since a loaded one would keep answering with the first pass's
    // value.
    PrefBool music("TUGWICK_MUSIC");
    EXPECT_EQ(music.GetValue(), expected) << stored;
  }
  PrefBool sound("TUGWICK_SOUND");
  sound.SetValue(true);
  EXPECT_EQ(store().GetInt("TUGWICK_SOUND"), 1);
  sound.SetValue(false);
  EXPECT_EQ(store().GetInt("TUGWICK_SOUND"), 0);
}

TEST_F(PrefTest, FloatAndStringUseTheirOwnSlots) {
  PrefFloat progress("TUGWICK_REWARD_PROGRESS");
  PrefString skin("TUGWICK_USING_SKIN");
  progress.SetValue(0.5f);
  skin.SetValue("Forest");
  EXPECT_FLOAT_EQ(store().GetFloat("TUGWICK_REWARD_PROGRESS"), 0.5f);
  EXPECT_EQ(store().GetString("TUGWICK_USING_SKIN"), "Forest");
  // Fresh wrappers have nothing cached, so these reads prove that the value comes back from the
  // store.
  EXPECT_FLOAT_EQ(PrefFloat("TUGWICK_REWARD_PROGRESS").GetValue(), 0.5f);
  EXPECT_EQ(PrefString("TUGWICK_USING_SKIN").GetValue(), "Forest");
}

using SkinList = PrefJsonList<std::vector<std::string>, std::string>;

TEST_F(PrefTest, StringListIsStoredAsCompactJson) {
  SkinList skins("TUGWICK_UNLOCKED_THEMES");
  EXPECT_THROW(skins.Add("a"), PrefKeyNotFoundError);  // no list stored yet
  // Add reads the list before it extends it, so a list has to be stored first, even an empty one.
  skins.SetValue({});
  EXPECT_EQ(store().GetString("TUGWICK_UNLOCKED_THEMES"), "[]");
  skins.Add("a");
  skins.Add("b");
  EXPECT_EQ(store().GetString("TUGWICK_UNLOCKED_THEMES"), R"(["a","b"])");
  skins.Remove("a");
  // Removing a name that is not in the list is no error and leaves the rest alone.
  skins.Remove("absent");
  EXPECT_EQ(store().GetString("TUGWICK_UNLOCKED_THEMES"), R"(["b"])");
  EXPECT_FALSE(skins.IsContains("a"));
  EXPECT_TRUE(skins.IsContains("b"));
}

TEST_F(PrefTest, StoredListIsReadBackInOrderAndEmptyTextReadsAsEmpty) {
  store().SetString("TUGWICK_AWOKE_THEMES", R"(["春天","b","a"])");
  EXPECT_EQ(SkinList("TUGWICK_AWOKE_THEMES").GetValue(), (std::vector<std::string>{"春天", "b", "a"}));
  store().SetString("TUGWICK_AWOKE_THEMES", "");
  EXPECT_TRUE(SkinList("TUGWICK_AWOKE_THEMES").GetValue().empty());
}

TEST_F(PrefTest, TimeSpanIsStoredAsAQuotedConstantForm) {
  PrefJson<TimeSpan> record("TUGWICK_FASTEST_RECORD");
  // 95.5 seconds are 1 minute 35.5 seconds, written with seven decimal digits. The three minute
  // span below has no fraction, so its text ends at the seconds.
  record.SetValue(TimeSpan::FromSeconds(95.5));
  EXPECT_EQ(store().GetString("TUGWICK_FASTEST_RECORD"), "\"00:01:35.5000000\"");
  record.SetValue(TimeSpan(0, 3, 0));
  EXPECT_EQ(store().GetString("TUGWICK_FASTEST_RECORD"), "\"00:03:00\"");
  EXPECT_EQ(PrefJson<TimeSpan>("TUGWICK_FASTEST_RECORD").GetValue(), TimeSpan(0, 3, 0));
  // Empty text is not valid JSON, yet it reads as a zero span and does not throw.
  store().SetString("TUGWICK_FASTEST_RECORD", "");
  EXPECT_EQ(PrefJson<TimeSpan>("TUGWICK_FASTEST_RECORD").GetValue(), TimeSpan::Zero());
}

TEST_F(PrefTest, UnreadableJsonFailsTheLoadAndLeavesTheWrapperNotLoaded) {
  // The three texts fail in different ways: an array cut short, an object that is neither a list
  // nor a span, and valid JSON text that does not spell a time span.
  for (const char* bad : {"[\"a\",", "{\"a\":1}", "\"3 minutes\""}) {
    engine::LogCapture log;
    store().SetString("TUGWICK_FASTEST_RECORD", bad);
    store().SetString("TUGWICK_AWOKE_THEMES", bad);
    PrefJson<TimeSpan> record("TUGWICK_FASTEST_RECORD");
    SkinList skins("TUGWICK_AWOKE_THEMES");
    EXPECT_THROW(record.GetValue(), nlohmann::json::exception) << bad;
    EXPECT_THROW(skins.GetValue(), nlohmann::json::exception) << bad;
    EXPECT_FALSE(record.isLoaded());
    EXPECT_FALSE(skins.isLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TUGWICK_FASTEST_RECORD"));
    // The same wrapper is asked again, which shows that a failed load is not remembered.
    store().SetString("TUGWICK_FASTEST_RECORD", "\"00:03:00\"");
    EXPECT_EQ(record.GetValue(), TimeSpan(0, 3, 0));  // a later good read succeeds
  }
}

TEST_F(PrefTest, AFallbackIsReadForAnAbsentSlotOrOneOfAnotherType) {
  store().SetString("goldAmount", "lots");
  store().SetInt("TUGWICK_FASTEST_RECORD", 3);
  engine::LogCapture log;
  EXPECT_EQ(PrefInt("absent", 1000).LoadValue(), 1000);
  // The slot exists but holds text, so an int wrapper takes its fallback. The next line gives no
  // fallback and gets 0.
  EXPECT_EQ(PrefInt("goldAmount", 1000).LoadValue(), 1000);
  EXPECT_EQ(PrefInt("goldAmount").LoadValue(), 0);
  EXPECT_TRUE(PrefBool("TUGWICK_MUSIC", true).LoadValue());
  EXPECT_EQ(PrefString("absent", "none").LoadValue(), "none");
  // The slot holds an int, while a JSON value is kept as text, so the fallback is used.
  EXPECT_EQ(PrefJson<TimeSpan>("TUGWICK_FASTEST_RECORD", TimeSpan(0, 3, 0)).LoadValue(), TimeSpan(0, 3, 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "goldAmount"));
  EXPECT_EQ(store().GetString("goldAmount"), "lots") << "reading writes nothing";
  EXPECT_FALSE(store().HasKey("absent"));
}

// ---- the store file, as the game and an outside reader see it -------------------------------

class PrefFileTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the folder already exists when its path is
  // copied into the options.
  PrefFileTest() { options.dataDir = folder.path().string(); }
  std::string file() const { return (folder.path() / "prefs.sqlite").string(); }
  TempContent folder{"pocketduo-prefs"};
  engine::HarnessOptions options;
};

TEST_F(PrefFileTest, ValuesLiveInTheWorldsStoreInTheDataFolder) {
  {
    // The inner scope closes this world before the next one opens the same folder, so the values
    // read below must come from the file.
    engine::Harness h(options);
    PrefInt("goldAmount").SetValue(250);
    PrefString("TUGWICK_SKIN").SetValue("[\"a\",\"b\"]");
  }
  engine::Harness h(options);
  EXPECT_EQ(h.world().System<engine::PreferenceStore>().backing(), engine::PreferenceStore::Backing::File);
  EXPECT_EQ(PrefInt("goldAmount").GetValue(), 250);
  EXPECT_EQ(PrefString("TUGWICK_SKIN").GetValue(), "[\"a\",\"b\"]");
}

TEST(PrefWorldTest, EachWorldWithoutADataFolderStartsEmpty) {
  {
    engine::Harness h;
    PrefInt("goldAmount").SetValue(250);
  }
  engine::Harness h;
  // With no data folder, the 250 lived in the first world's store and ended with it.
  EXPECT_FALSE(PrefInt("goldAmount").HasValue());
}

// sqlite3 reading the closed store: the storage class and the bytes of each value.
TEST_F(PrefFileTest, AnOutsideReaderSeesTextsAsTheyWereWritten) {
  {
    // The harness must be gone before sqlite3 opens the file, so that the reader sees a closed
    // store.
    engine::Harness h(options);
    SkinList("TUGWICK_UNLOCKED_THEMES").SetValue({"a", "春天"});
    PrefJson<TimeSpan>("TUGWICK_FASTEST_RECORD").SetValue(TimeSpan::FromSeconds(95.5));
    PrefString("TUGWICK_USING_SKIN").SetValue("Forest");
    PrefString("pauseTime").SetValue("");
  }
  sqlite3* db = nullptr;
  // Opened read-only, so a missing file fails here and is not created empty.
  ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = ?1", -1, &s, nullptr),
            SQLITE_OK);
  const std::pair<const char*, const char*> expected[] = {
      {"TUGWICK_UNLOCKED_THEMES", R"(["a","春天"])"},
      {"TUGWICK_FASTEST_RECORD", "\"00:01:35.5000000\""},
      {"TUGWICK_USING_SKIN", "Forest"},
      {"pauseTime", ""},
  };
  for (auto [key, text] : expected) {
    // SQLITE_STATIC makes sqlite3 keep the pointer without copying. That holds because the keys
    // are string literals.
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW) << key;
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "text") << key;
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), text) << key;
    // A statement that has been stepped must be reset before a new key can be bound to it.
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// ---- daily sign-in ---------------------------------------------------------------------------

engine::WallTime LocalNoon(int y, unsigned m, unsigned d) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 14 March 2026 becomes 126, 2 and 14.
  t.tm_year = y - 1900;
  t.tm_mon = static_cast<int>(m) - 1;
  t.tm_mday = static_cast<int>(d);
  t.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving applies on that date.
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST(SignCheckerTest, CountsSignInsAndKnowsWhetherTodayIsSigned) {
  engine::Harness h;
  auto& store = h.world().System<engine::PreferenceStore>();
  h.SetWallClock(LocalNoon(2026, 3, 14));
  EXPECT_FALSE(SignChecker::IsSigned());
  EXPECT_TRUE(store.HasKey("DAY"));
  // The default of -1 tells a stored 0 from an absent key: asking IsSigned on an empty store has
  // written both counters.
  EXPECT_EQ(store.GetInt("DAY", -1), 0);
  EXPECT_EQ(store.GetInt("SIGNED_DAY", -1), 0);
  SignChecker::Sign();
  SignChecker::Sign();
  // Both calls count although they fall on the same day.
  EXPECT_EQ(SignChecker::SignedDay(), 2);
  h.SetWallClock(LocalNoon(2026, 3, 14) + std::chrono::hours(11));  // late the same evening
  EXPECT_TRUE(SignChecker::IsSigned());
  h.SetWallClock(LocalNoon(2026, 3, 15));
  EXPECT_FALSE(SignChecker::IsSigned());
}

TEST(SignCheckerTest, DifferentDaysHaveDifferentNumbers) {
  engine::Harness h;
  auto today = [&](int y, unsigned m, unsigned d) {
    h.SetWallClock(LocalNoon(y, m, d));
    return SignChecker::Today();
  };
  // Day and month add up to 3 in both dates, so a number built by simply adding them would
  // collide.
  EXPECT_NE(today(2026, 1, 2), today(2026, 2, 1));
  EXPECT_EQ(today(2026, 3, 1) - today(2026, 2, 28), 1);
  EXPECT_EQ(today(2025, 1, 1) - today(2024, 12, 31), 1);
  // An unused store holds 0 as its day, so a real day must never be numbered 0 or it would read as
  // signed.
  EXPECT_GT(today(1970, 1, 1), 0);
}

}  // namespace

// A value the game could not write to its file (a full disk) is still the value of the run: the
// list stored as empty reads back as stored, as the skins' lists are read right after.
TEST(PrefFullDisk, AValueThatCouldNotBeWrittenIsStillTheValueOfTheRun) {
  TempContent data("pref-full");
  engine::HarnessOptions o;
  o.dataDir = data.path().string();
  engine::Harness h(o);
  GameExtension::PrefInt("gold").SetValue(100);  // the store exists and holds something
  engine::LogCapture log;
  {
    DiskFull full(1);
    GameExtension::PrefJsonList<std::vector<std::string>, std::string> themes("TUGWICK_UNLOCKED_THEMES");
    themes.SetValue({});
    EXPECT_TRUE(themes.HasValue());
    // Add throws when no list is stored, so its success shows that the empty list was kept despite
    // the full disk.
    EXPECT_NO_THROW(themes.Add("forest"));
    // A second wrapper has no cache of its own, so it can find "forest" only through the store.
    GameExtension::PrefJsonList<std::vector<std::string>, std::string> again("TUGWICK_UNLOCKED_THEMES");
    EXPECT_TRUE(again.IsContains("forest"));
    EXPECT_EQ(GameExtension::PrefInt("gold").GetValue(0), 100);
  }
  // The disk has room again here, but the failure is still reported for this run.
  EXPECT_EQ(GameExtension::CurrentSavingFallback(), GameExtension::SavingFallback::WriteFailed);
  int storeLines = 0;
  // Each comparison adds 1 or 0. One line is expected although the list was set and then extended.
  for (const auto& l : log.lines()) storeLines += l.text.find("preference store") != std::string::npos;
  EXPECT_EQ(storeLines, 1);
}
