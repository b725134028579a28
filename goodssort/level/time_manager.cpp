/*
 * Runs the level countdown and the lives countdown as one-second routines over two
 * TimeCalculators, and makes up for real time that passed while they were not ticking.
 * ReconcileAtStart and ReconcileAfterAway turn stored wall-clock times into lives and a new
 * remaining time. The level countdown waits on pause, freeze or an open dialog; the lives
 * countdown heeds none of these. The level screen is looked up at each use, so the routines keep
 * going when there is none.
 */
#include "goodssort/level/time_manager.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "framework/pref_data.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/level_screen.h"

namespace GamePlay::Time {

using Utilities::UEventHandler;

// Takes off one second and returns true only on reaching 0:00. The zero test comes before the
// borrow: 0:01 becomes 0:00 and ends, while 1:00 gives second -1 and becomes 0:59. Calling it at
// 0:00 would go on to minute -1, so set a new time first.
bool TimeCalculator::CalculateSecond() {
  --second;
  if (minute == 0 && second == 0) return true;
  if (second < 0) {
    --minute;
    second = 59;
  }
  return false;
}

std::string TimeCalculator::Text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", minute, second);
  return buf;
}

namespace {
// Whole seconds from a stored local time to now; nothing when the text cannot be read.
bool SecondsSince(const std::string& stored, long long& seconds) {
  // A negative result means the clock was set back; callers must handle it.
  engine::WallTime then;
  if (!engine::ParseLocal(stored, then)) return false;
  auto now = engine::World::Current().clock().WallNow();
  seconds = std::chrono::duration_cast<std::chrono::seconds>(now - then).count();
  return true;
}
std::string NowText() { return engine::FormatLocal(engine::World::Current().clock().WallNow()); }
}  // namespace

void TimeManager::Awake() {
  if (!ClaimSingleton()) return;
  engine::DontDestroyOnLoad(gameObject());
  engine::Time::SetTargetFrameRate(60);
  levelTimeCalculator.Set(0, 0);
  mainTimeCalculator.Set(30, 0);
}

// Each subscription here has its removal in OnDisable; keep the two lists matched.
void TimeManager::OnEnable() {
  UEventHandler::FrozenTime().Add(this, &TimeManager::FrozeTime);
  UEventHandler::LevelPass().Add(this, &TimeManager::ContinueTime);
  UEventHandler::LifeSpentFromFull().Add(this, &TimeManager::RestartHealthTime);
}

void TimeManager::OnDisable() {
  UEventHandler::FrozenTime().Remove(this, &TimeManager::FrozeTime);
  UEventHandler::LevelPass().Remove(this, &TimeManager::ContinueTime);
  UEventHandler::LifeSpentFromFull().Remove(this, &TimeManager::RestartHealthTime);
}

void TimeManager::Start() { ReconcileAtStart(); }

void TimeManager::ReconcileAtStart() {
  GameExtension::PrefString utc("utc");
  std::string stored = utc.LoadValue();
  // The new time is stored before the old text is parsed, so an unreadable value is replaced and
  // the next start can count from this one.
  utc.SetValue(NowText());
  Player* player = Player::Instance();
  if (stored.empty()) {
    if (player) player->RestoreHealth(Player::healthMax);
    return;
  }
  long long elapsed = 0;
  if (!SecondsSince(stored, elapsed)) {
    engine::Log::Error("Wrenly stored value \"utc\" = \"{}\" cannot be read; lives are left as they are", stored);
    return;
  }
  // A clock set back gives no lives and leaves the period where it stood.
  if (elapsed < 0) {
    engine::Log::Warning("Wrenly the wall clock went back {} s; no lives restored", -elapsed);
    elapsed = 0;
  }
  long long wait = Player::ReadInt("WaitSecond", 0);
  if (wait < 0) wait = 0;
  // The seconds left over from the last reckoning count towards the next life. If cd were 1800, a
  // wait of 600 and 4000 elapsed give 4600: two lives, 1000 carried over, and 800 seconds left,
  // shown as 13:20.
  long long total = wait + elapsed;
  // Capped while still a long long, so a very long absence cannot overflow the int.
  int lives = static_cast<int>(std::min<long long>(total / cd, Player::healthMax));
  int rest = static_cast<int>(total % cd);
  Player::WriteInt("WaitSecond", rest);
  if (player) {
    if (lives > 0) player->RestoreHealth(lives);
    if (player->health < Player::healthMax) {
      int left = cd - rest;
      mainTimeCalculator.Set(left / 60, left % 60);
    }
  }
}

void TimeManager::OnApplicationFocus(bool hasFocus) {
  // Only the claimed singleton may write or read the pause time.
  if (!(Instance() == this)) return;
  if (!hasFocus) {
    GameExtension::PrefString("pauseTime").SetValue(NowText());
    return;
  }
  ReconcileAfterAway();
}

void TimeManager::ReconcileAfterAway() {
  std::string stored = GameExtension::PrefString("pauseTime").LoadValue();
  if (stored.empty()) return;
  long long away = 0;
  if (!SecondsSince(stored, away)) {
    engine::Log::Error("Wrenly stored value \"pauseTime\" = \"{}\" cannot be read", stored);
    return;
  }
  if (away <= 0) return;  // a clock set back: nothing passed
  Player* player = Player::Instance();
  int remaining = mainTimeCalculator.TotalSeconds();
  int part = static_cast<int>(away % cd);
  // Whole periods give a life each, and one more is due if the leftover part reaches the end of
  // the running period. If cd were 1800, with 600 remaining and 2500 away, the part is 700: 1 + 1
  // = 2 lives.
  long long lives = away / cd + (remaining <= part ? 1 : 0);
  if (player && lives > 0) player->RestoreHealth(static_cast<int>(std::min<long long>(lives, Player::healthMax)));
  if (player && player->health < Player::healthMax) {
    int left = remaining - part;
    // Zero or below means the period ran out while away, so the rest belongs to the next one: 600
    // - 700 + 1800 = 1700, or 28:20.
    if (left <= 0) left += cd;
    mainTimeCalculator.Set(left / 60, left % 60);
  }
}

std::string TimeManager::HealthTimeText() const {
  Player* p = Player::Instance();
  if (p && p->health >= Player::healthMax) return FULL_TEXT;
  return mainTimeCalculator.Text();
}

engine::RoutineHandle TimeManager::StartCalculateTime(TimeCalculator& calculator, int minute, int second,
                                                      engine::Routine routine) {
  calculator.Set(minute, second);
  return StartCoroutine(std::move(routine));
}

void TimeManager::StartCalculateLevelTime() {
  int seconds = Player::Instance() ? Player::Instance()->currentLevelSeconds : 100;
  // The old routine must stop first, or two of them would tick the same calculator and time would
  // run double.
  if (levelTimer) StopCoroutine(levelTimer);
  levelTimer = StartCalculateTime(levelTimeCalculator, seconds / 60, seconds % 60, CalculateLevelTime());
  engine::Log::Info("StartCalculateLevelTime");
}

// A dialog over the level holds the countdown too: no time runs out beneath a panel.
bool TimeManager::LevelTimeStopped() const { return isPause || timePause || GoodsSort::DialogOpen(); }

engine::Routine TimeManager::CalculateLevelTime() {
  // One routine loops over the steps instead of starting a new one per second; the handle stays valid.
  while (true) {
    // Waits only while stopped, so a running countdown ticks once per second exactly.
    if (LevelTimeStopped()) co_await engine::WaitUntil([this] { return !LevelTimeStopped(); });
    if (auto* ui = GoodsSort::LevelScreen::Current()) ui->SetTimeTextText(levelTimeCalculator.Text());
    // The stop conditions are not checked again after this wait, so a pause begun within the
    // second still lets that second count.
    co_await engine::WaitForSeconds(1);
    if (levelTimeCalculator.CalculateSecond()) {
      if (auto* ui = GoodsSort::LevelScreen::Current()) ui->SetTimeTextText(levelTimeCalculator.Text());
      if (Player* p = Player::Instance()) {
        p->AddHealth(-1);
        p->SetHealth();
      }
      // Holds the loop at its top after the time runs out, instead of ending it, until the flag is
      // cleared.
      isPause = true;
      if (auto* ui = GoodsSort::LevelScreen::Current()) ui->OnTimeOut();
    }
  }
}

void TimeManager::StartCalculateMainTime() {
  // A second routine would make the lives countdown run twice as fast.
  if (mainTimeRunning_) return;
  mainTimeRunning_ = true;
  StartCoroutine(CalculateMainTime());
}

engine::Routine TimeManager::CalculateMainTime() {
  while (true) {
    UEventHandler::OnHealthTimeTick();
    co_await engine::WaitForSeconds(1);
    if (mainTimeCalculator.CalculateSecond()) {
      if (Player* p = Player::Instance()) p->RestoreHealth(1);
      UEventHandler::OnHealthChange();
      // Reset before the loop raises the next tick, so listeners then read 30:00 and not 0:00.
      mainTimeCalculator.Set(30, 0);
    }
  }
}

void TimeManager::StartCalculateRestartTime() {
  if (restartTimeRunning_) return;  // one refresher serves every level screen
  restartTimeRunning_ = true;
  StartCoroutine(CalculateRestartTime());
}

engine::Routine TimeManager::CalculateRestartTime() {
  while (mainTimeCalculator.minute >= 0) {
    if (auto* ui = GoodsSort::LevelScreen::Current()) ui->ShowHealthTime(HealthTimeText());
    co_await engine::WaitForSeconds(1);
  }
  restartTimeRunning_ = false;
}

void TimeManager::FrozeTime(float time) { frozenTime = StartCoroutine(FrozenIE(time)); }

// Uses its own flag, so the end of a freeze does not lift a pause set through `isPause`.
engine::Routine TimeManager::FrozenIE(float time) {
  timePause = true;
  co_await engine::WaitForSeconds(time);
  timePause = false;
}

void TimeManager::ContinueTime() {
  if (frozenTime) StopCoroutine(frozenTime);
  // A stopped FrozenIE never reaches its own reset, so the flag is cleared here.
  timePause = false;
}

}  // namespace GamePlay::Time
