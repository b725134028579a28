// Placeholder until this service is written.
#include "engine/audio.h"

namespace engine {
AudioSystem::~AudioSystem() = default;
void AudioSystem::Update(float) {}
}  // namespace engine
namespace engine { void RegisterAudioTypes() {} }
