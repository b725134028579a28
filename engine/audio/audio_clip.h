// A sound clip: 16-bit samples (interleaved when stereo) read from a WAV file in the content folder
// ("Sounds/Pop" -> content/Sounds/Pop.wav). PCM 8/16/24/32-bit and 32-bit float, mono or stereo,
// checked when loaded and decoded once when it first plays; finer formats are kept at 16 bits,
// which is what the files hold and half of what float samples take.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  int channels = 1;
  int frequency = 44100;         // sample frames per second
  std::vector<int16_t> samples;  // frames * channels values, full scale at 32768 (a file's: once decoded)

  float Sample(size_t i) const { return static_cast<float>(samples[i]) * (1.0f / 32768.0f); }
  int64_t frames() const {
    return channels <= 0 ? 0 : file_.empty() ? static_cast<int64_t>(samples.size()) / channels : fileFrames_;
  }
  float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0.0f; }

  // Decodes WAV bytes; null with `error` saying what is wrong when they are not a usable WAV.
  static std::shared_ptr<AudioClip> FromWav(const uint8_t* data, size_t size, std::string* error);
  // A clip of a WAV file, only checked now (its format and length): a scene names every clip it
  // may play, and most never sound in a visit. Null with `error` as FromWav's.
  static std::shared_ptr<AudioClip> FromWavFile(const std::filesystem::path& file, std::string* error);
  // A clip of samples in -1..1 (stored at 16 bits, clamped).
  static std::shared_ptr<AudioClip> Create(const std::vector<float>& samples, int channels, int frequency);

  // Decodes a clip of a file into `samples`, once (a voice starting calls it); a file that no
  // longer reads leaves the clip silent, with one log line.
  void Decode();

 private:
  std::filesystem::path file_;  // until decoded
  int64_t fileFrames_ = 0;
};

}  // namespace engine
