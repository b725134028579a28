/*
 * Sends each vibration to the player held by the current world, which starts as a recording one.
 */
#include "engine/platform/haptics.h"

#include "engine/scene/world.h"

namespace engine {

namespace {
struct HapticsSlot {
  std::shared_ptr<HapticPlayer> player = std::make_shared<RecordingHaptics>();
};
HapticsSlot& Slot() { return World::Current().Local<HapticsSlot>(); }
}  // namespace

void Haptics::Play(HapticType type) { Slot().player->Play(type); }

void Haptics::SetPlayer(std::shared_ptr<HapticPlayer> player) {
  // Null never reaches the slot, so Play can call through the pointer without a check.
  Slot().player = player ? std::move(player) : std::make_shared<RecordingHaptics>();
}

RecordingHaptics* Haptics::recorder() { return dynamic_cast<RecordingHaptics*>(Slot().player.get()); }

}  // namespace engine
