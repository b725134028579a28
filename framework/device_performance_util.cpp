/*
 * Sorts the device into one of three levels by fixed thresholds and keeps the answer in a slot of
 * the current world, so the facts are queried and logged only on the first call there.
 */
#include "framework/device_performance_util.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"

namespace {
struct LevelSlot {
  std::optional<DevicePerformanceLevel> level;
};
}  // namespace

DevicePerformanceLevel DevicePerformanceUtil::LevelOf(int processorCount, int graphicsMemoryMB, int systemMemoryMB) {
  // Decides before memory is looked at: 4 cores with 8000 MB of each memory is still Low.
  if (processorCount < 5) return DevicePerformanceLevel::Low;
  if (graphicsMemoryMB >= 4000 && systemMemoryMB >= 6000) return DevicePerformanceLevel::High;
  // One short memory is enough: 4000 MB graphics with 2000 MB system is Low, while 2000 and 4000
  // give Mid.
  if (graphicsMemoryMB < 1500 || systemMemoryMB < 3000) return DevicePerformanceLevel::Low;
  return DevicePerformanceLevel::Mid;
}

DevicePerformanceLevel DevicePerformanceUtil::GetDevicePerformanceLevel() {
  auto& level = engine::World::Current().Local<LevelSlot>().level;
  if (level) return *level;
  const int cores = engine::SystemInfo::processorCount();
  const int graphics = engine::SystemInfo::graphicsMemorySize();
  const int system = engine::SystemInfo::systemMemorySize();
  level = LevelOf(cores, graphics, system);
  // Indexed by the enum's value, so the order must stay Low, Mid, High.
  static const char* const VERDICTS[] = {"该机型为低端机", "该机型为中端机", "该机型为高端机"};
  engine::Log::Info("处理器核心数:{} 显存:{}MB 内存:{}MB {}", cores, graphics, system,
                    VERDICTS[static_cast<int>(*level)]);
  return *level;
}
