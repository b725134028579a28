// How long this process has run, as the kernel counts it. Header-only, so that a bare program
// measured beside the app (bench/bare_window.cpp) reads its start the same way without the engine.
#pragma once

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

// How long this process has run, as the kernel counts it: since its start (a resolution of one
// clock tick, 10 ms on most systems) and in processor time of all its threads. Negative where
// /proc cannot be read. Far more time since the start than processor time means the machine was
// busy with other work.
struct ProcessTimes {
  double sinceStartMs = -1, processorMs = -1;
};
inline ProcessTimes ReadProcessTimes() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // Fields 14, 15 (utime, stime) and 22 (starttime), in clock ticks; the name in field 2 may hold spaces.
  size_t end = text.rfind(')');
  if (end == std::string::npos) return {};
  std::istringstream fields(text.substr(end + 2));
  std::vector<unsigned long long> ticks(23, 0);
  std::string field;
  for (int number = 3; number <= 22 && fields >> field; ++number)
    if (number == 14 || number == 15 || number == 22) ticks[number] = std::stoull(field);
  timespec now{};
  if (!fields || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return {};
  const double msPerTick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return {now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - ticks[22] * msPerTick, (ticks[14] + ticks[15]) * msPerTick};
}

}  // namespace engine
