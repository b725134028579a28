// Every clock of the game: the level countdown (a life when it runs out), the lives countdown (a
// life back every 30 minutes, up to five), the freeze of the level countdown, the pause flags, and
// the reconciliation of lives with the wall clock while the game was not running or away.
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "framework/mono_singleton.h"

namespace GamePlay::Time {

// A minutes-and-seconds countdown with a one-second tick.
struct TimeCalculator {
  int minute = 0;
  int second = 0;
  void Set(int m, int s) {
    minute = m;
    second = s;
  }
  // One tick; true when the counter has just reached 0:00.
  bool CalculateSecond();
  int TotalSeconds() const { return minute * 60 + second; }
  // "{0}:{1:00}": 100 seconds read "1:40".
  std::string Text() const;
};

class TimeManager : public Utilities::MonoSingleton<TimeManager> {
 public:
  static constexpr const char* FULL_TEXT = "满";

  TimeCalculator levelTimeCalculator;
  TimeCalculator mainTimeCalculator{30, 0};
  bool isPause = false;
  bool timePause = false;
  engine::RoutineHandle levelTimer;
  engine::RoutineHandle frozenTime;
  int cd = 1800;

  const TimeCalculator& LevelTimeCalculator() const { return levelTimeCalculator; }
  const TimeCalculator& MainTimeCalculator() const { return mainTimeCalculator; }

  void StartCalculateLevelTime();
  void StartCalculateMainTime();
  void StartCalculateRestartTime();
  engine::RoutineHandle StartCalculateTime(TimeCalculator& calculator, int minute, int second, engine::Routine routine);
  void FrozeTime(float time);
  void ContinueTime();
  // The lives countdown starts again from 30 minutes.
  void RestartHealthTime() { mainTimeCalculator.Set(30, 0); }
  // "满" at full lives, else the lives countdown.
  std::string HealthTimeText() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  bool LevelTimeStopped() const;
  engine::Routine CalculateLevelTime();
  engine::Routine CalculateMainTime();
  engine::Routine CalculateRestartTime();
  engine::Routine FrozenIE(float time);
  void ReconcileAtStart();
  void ReconcileAfterAway();
  bool mainTimeRunning_ = false;
  bool restartTimeRunning_ = false;
};

}  // namespace GamePlay::Time
