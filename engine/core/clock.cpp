/*
 * Supplies elapsed seconds and wall time, either from the system or from a clock stepped by hand,
 * and turns wall instants into local calendar text and back.
 */
#include "engine/core/clock.h"

#include <cstdio>

namespace engine {

double SystemClock::RealSeconds() {
  using namespace std::chrono;
  // Set during the first call, so that call returns about zero and later ones count from it.
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

void ManualClock::Advance(double seconds) {
  real_ += seconds;
  wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

WallTime ManualClock::DefaultWall() { return std::chrono::system_clock::from_time_t(1767268800); }

std::tm ToLocal(WallTime t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm out{};
  localtime_r(&tt, &out);
  return out;
}

std::string FormatLocal(WallTime t) {
  std::tm tm = ToLocal(t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

bool ParseLocal(const std::string& text, WallTime& out) {
  std::tm tm{};
  char tail = 0;
  // The extra %c catches trailing text: a complete date gives 6, one followed by "x" gives 7, a
  // cut-off one fewer.
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                      &tm.tm_min, &tm.tm_sec, &tail);
  if (n != 6) return false;
  if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60)
    return false;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // Lets mktime work out daylight saving for the date; 0 would read summer times as standard time.
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  if (tt == static_cast<std::time_t>(-1)) return false;
  out = std::chrono::system_clock::from_time_t(tt);
  return true;
}

}  // namespace engine
