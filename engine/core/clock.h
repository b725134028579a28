// Where time comes from. The system clock for play; a manual clock for tests and tools, so frames
// run with a chosen step and nothing waits in real time.
#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double RealSeconds() = 0;  // monotonic seconds since an arbitrary start
  virtual WallTime WallNow() = 0;    // the wall clock (may jump, also backwards)
};

class SystemClock final : public Clock {
 public:
  double RealSeconds() override;
  WallTime WallNow() override { return std::chrono::system_clock::now(); }
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(WallTime wall = DefaultWall()) : wall_(wall) {}
  double RealSeconds() override { return real_; }
  WallTime WallNow() override { return wall_; }
  // Moves real time and the wall clock forward together.
  void Advance(double seconds);
  void SetWall(WallTime t) { wall_ = t; }
  static WallTime DefaultWall();  // 2026-01-01 12:00:00 UTC

 private:
  double real_ = 0;
  WallTime wall_;
};

// Local calendar time of a wall-clock instant, and the text form "yyyy-MM-dd HH:mm:ss".
std::tm ToLocal(WallTime t);
std::string FormatLocal(WallTime t);
// Reads "yyyy-MM-dd HH:mm:ss" as local time; false when the text is not of that form.
bool ParseLocal(const std::string& text, WallTime& out);

}  // namespace engine
