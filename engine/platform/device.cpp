/*
 * Supplies device facts and application switches from the current world. A world's slot is filled
 * from the machine when it is created, and later reads and changes go through that one slot, so an
 * edit made through facts() shows in every getter here.
 */
#include "engine/platform/device.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <thread>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// The per-world slot: the machine's facts until someone changes them.
struct DeviceSlot {
  DeviceFacts facts = DeviceFacts::OfThisMachine();
};
}  // namespace

const char* PlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

DeviceFacts DeviceFacts::OfThisMachine() {
  DeviceFacts f;
  // hardware_concurrency may return 0 when the count is unknown.
  f.processorCount = std::max(1u, std::thread::hardware_concurrency());
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  // Widened before multiplying, as long can be 32 bits: 1048576 pages of 4096 bytes shift down to
  // 4096 MB. A failed sysconf gives -1 and leaves the memory at 0.
  if (pages > 0 && pageSize > 0) f.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize >> 20);
#if defined(__ANDROID__)
  f.platform = RuntimePlatform::Android;
#elif defined(_WIN32)
  f.platform = RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  f.platform = RuntimePlatform::OSXPlayer;
#endif
#ifdef __EMSCRIPTEN__
  // Resolved against the page's address, then copied into the string.
  f.streamingAssetsUrl = emscripten_run_script_string("new URL('StreamingAssets', location.href).href");
#endif
  return f;
}

DeviceFacts& SystemInfo::facts() { return World::Current().Local<DeviceSlot>().facts; }
int SystemInfo::processorCount() { return facts().processorCount; }
int SystemInfo::systemMemorySize() { return facts().systemMemoryMB; }
int SystemInfo::graphicsMemorySize() { return facts().graphicsMemoryMB; }

RuntimePlatform Application::platform() { return SystemInfo::facts().platform; }
std::string Application::persistentDataPath() { return World::Current().resources().dataDir(); }
void Application::Quit() { World::Current().quitRequested = true; }

}  // namespace engine
