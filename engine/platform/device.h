// Facts of the device the game runs on, and the application's own switches.
#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

const char* PlatformName(RuntimePlatform p);

// Read from the machine when a world first asks. Per world and changeable, so a test can play
// on a four-core phone and the desktop build can present itself as a given platform.
struct DeviceFacts {
  int processorCount = 1;
  int systemMemoryMB = 0;
  // Where the renderer does not report its memory (headless, most drivers): this stated default.
  static constexpr int UNREPORTED_GRAPHICS_MEMORY_MB = 2048;
  int graphicsMemoryMB = UNREPORTED_GRAPHICS_MEMORY_MB;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  // In the browser: the address of the read-only data folder beside the page (".../StreamingAssets"),
  // fetched over HTTP; empty elsewhere, where content/StreamingAssets is read as files.
  std::string streamingAssetsUrl;

  static DeviceFacts OfThisMachine();
};

struct SystemInfo {
  static int processorCount();
  static int systemMemorySize();    // MB
  static int graphicsMemorySize();  // MB
  // The current world's facts, to read or to change.
  static DeviceFacts& facts();
};

struct Application {
  static RuntimePlatform platform();
  // The writable data folder of the current world (empty when it has none).
  static std::string persistentDataPath();
  // Asks the app to end: sets World::quitRequested, which the main loop reads after a frame.
  static void Quit();
};

}  // namespace engine
