// How capable the device is, from its processor count and its graphics and system memory (the
// engine's device facts). Computed once per run, logged, and then kept.
#pragma once

#include <optional>

enum class DevicePerformanceLevel { Low = 0, Mid = 1, High = 2 };

class DevicePerformanceUtil {
 public:
  static DevicePerformanceLevel GetDevicePerformanceLevel();
  static bool IsLevelOverLow() { return GetDevicePerformanceLevel() > DevicePerformanceLevel::Low; }
  static bool IsLevelOverMid() { return GetDevicePerformanceLevel() > DevicePerformanceLevel::Mid; }

  // The rule alone: fewer than 5 cores is Low; else graphics >= 4000 MB and system >= 6000 MB is
  // High, graphics < 1500 MB or system < 3000 MB is Low, and the rest Mid.
  static DevicePerformanceLevel LevelOf(int processorCount, int graphicsMemoryMB, int systemMemoryMB);
};
