// Short vibrations. The player is an interface: by default it records what was played (tests
// read it); a device build plugs in one that vibrates.
#pragma once

#include <memory>
#include <vector>

namespace engine {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

class HapticPlayer {
 public:
  virtual ~HapticPlayer() = default;
  virtual void Play(HapticType type) = 0;
};

class RecordingHaptics : public HapticPlayer {
 public:
  void Play(HapticType type) override { played.push_back(type); }
  std::vector<HapticType> played;
};

// Static use of the current world's player.
struct Haptics {
  static void Play(HapticType type);
  // Replaces the player; null goes back to a fresh recording one.
  static void SetPlayer(std::shared_ptr<HapticPlayer> player);
  // The player when it is a recording one, else null.
  static RecordingHaptics* recorder();
};

}  // namespace engine
