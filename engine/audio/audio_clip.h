// A sound clip: float samples (interleaved when stereo) read from a WAV file in the content folder
// ("Sounds/Pop" -> content/Sounds/Pop.wav). PCM 8/16/24/32-bit and 32-bit float, mono or stereo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  int channels = 1;
  int frequency = 44100;       // sample frames per second
  std::vector<float> samples;  // -1..1, frames * channels values

  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0.0f; }

  // Decodes WAV bytes; null with `error` saying what is wrong when they are not a usable WAV.
  static std::shared_ptr<AudioClip> FromWav(const uint8_t* data, size_t size, std::string* error);
  static std::shared_ptr<AudioClip> Create(std::vector<float> samples, int channels, int frequency);
};

}  // namespace engine
