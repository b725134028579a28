// The clocks: the counter, the level countdown, the freeze, and lives against the wall clock.
#include <chrono>

#include "board_fixture.h"
#include "engine/core/clock.h"
#include "engine/platform/prefs.h"

namespace gs_test {

using GamePlay::Time::TimeCalculator;

// Covers countdown arithmetic alone, then the time manager against two clocks: game time stepped
// by the harness, and wall time moved by hand. Lives return from wall time, even across a restart
// or a spell in the background, while the level countdown follows game time. In this first test
// 1:40 is 100 seconds. The tick counter starts at one because the final call, which ends the loop,
// is also a tick.
TEST(TimeCalculatorTest, TicksAndReads) {
  TimeCalculator c{1, 40};
  EXPECT_EQ(c.Text(), "1:40");
  int ticks = 1;
  while (!c.CalculateSecond()) ++ticks;
  EXPECT_EQ(ticks, 100);
  EXPECT_EQ(c.Text(), "0:00");
  TimeCalculator d{1, 0};
  d.CalculateSecond();
  EXPECT_EQ(d.Text(), "0:59");
}

class ClockTest : public BoardFixture {
 protected:
  // A fresh start of the time manager `seconds` of wall time after the stored "utc".
  void RestartAfter(long long seconds, int lives, int waitSecond) {
    auto& prefs = h.world().System<engine::PreferenceStore>();
    auto then = h.clock()->WallNow();
    // The stored moment is taken before the clock moves, so the new manager sees exactly the
    // requested gap. A negative gap sets the clock back.
    prefs.SetString("utc", engine::FormatLocal(then));
    prefs.SetInt("WaitSecond", waitSecond);
    player->health = lives;
    h.AdvanceWallClock(static_cast<double>(seconds));
    engine::GameObject* root = tm->gameObject();
    engine::Destroy(tm);
    // The old manager must be gone before its replacement joins the same object.
    h.Frame();
    tm = root->AddComponent<GamePlay::Time::TimeManager>();
    h.Frame();
  }
};

TEST_F(ClockTest, FirstStartFillsLives) {
  EXPECT_EQ(player->health, 5);
  EXPECT_FALSE(h.world().System<engine::PreferenceStore>().GetString("utc").empty());
  EXPECT_EQ(tm->HealthTimeText(), "满");
}

TEST_F(ClockTest, RestartReconcilesLivesWithTheWallClock) {
  // A life takes 1800 seconds. 3700 holds two of them, so 2 lives become 4, and the 100 left over
  // are stored as the wait. 1800 - 100 = 1700 seconds shows as 28:20.
  RestartAfter(3700, 2, 0);
  EXPECT_EQ(player->health, 4);
  EXPECT_EQ(h.world().System<engine::PreferenceStore>().GetInt("WaitSecond"), 100);
  EXPECT_EQ(tm->mainTimeCalculator.Text(), "28:20");
}

TEST_F(ClockTest, ShortRestartAtFullLivesChangesNothing) {
  tm->mainTimeCalculator.Set(17, 5);
  RestartAfter(10, 5, 0);
  EXPECT_EQ(player->health, 5);
}

TEST_F(ClockTest, ClockSetBackAddsNoLivesAndStoresNoNegativeWait) {
  // The gap of minus two hours counts as no time at all, so the stored 300 survives unchanged.
  RestartAfter(-7200, 2, 300);
  EXPECT_EQ(player->health, 2);
  EXPECT_EQ(h.world().System<engine::PreferenceStore>().GetInt("WaitSecond"), 300);
}

TEST_F(ClockTest, ReturnFromBackgroundAfterTheRemainingTimeRestoresOne) {
  player->health = 3;
  tm->mainTimeCalculator.Set(10, 0);
  h.FocusLost();
  // Exactly the remaining ten minutes pass, which earns one life and starts a full half hour for
  // the next.
  h.AdvanceWallClock(600);
  h.FocusRegained();
  EXPECT_EQ(player->health, 4);
  EXPECT_EQ(tm->mainTimeCalculator.Text(), "30:00");
}

TEST_F(ClockTest, UnreadableStoredTimeLeavesLives) {
  // Focus is regained without being lost first, so nothing overwrites this text before it is read.
  h.world().System<engine::PreferenceStore>().SetString("pauseTime", "yesterday");
  player->health = 2;
  h.FocusRegained();
  EXPECT_EQ(player->health, 2);
}

TEST_F(ClockTest, LevelCountdownTimesOutSpendingALife) {
  player->currentLevelSeconds = 100;
  player->health = 5;
  tm->StartCalculateLevelTime();
  h.Frame();
  EXPECT_EQ(ui->timeText, "1:40");
  h.RunFor(99.0, 0.05);
  EXPECT_FALSE(tm->isPause);
  h.RunFor(1.5, 0.05);
  EXPECT_TRUE(tm->isPause);
  EXPECT_EQ(player->health, 4);
  // Dropping below five lives starts the wait for the next one.
  EXPECT_EQ(tm->mainTimeCalculator.Text(), "30:00");
  // The time-out panel's continue: one more minute, counting again.
  tm->levelTimeCalculator.Set(1, 0);
  tm->isPause = false;
  h.Frame();
  EXPECT_EQ(ui->timeText, "1:00");
  h.RunFor(5, 0.05);
  EXPECT_EQ(tm->levelTimeCalculator.Text(), "0:55");
}

TEST_F(ClockTest, FreezeStopsTheCountdownAndALevelPassEndsIt) {
  player->currentLevelSeconds = 100;
  tm->StartCalculateLevelTime();
  h.Frame();
  Utilities::UEventHandler::OnFrozenTime(20);
  // Ten seconds lie well within the freeze of twenty, so the level pass below has a freeze still
  // running to end.
  h.RunFor(10, 0.05);
  EXPECT_EQ(tm->levelTimeCalculator.Text(), "1:39") << "at most the second under way when it froze";
  Utilities::UEventHandler::OnLevelPass();
  EXPECT_FALSE(tm->timePause);
}

}  // namespace gs_test
