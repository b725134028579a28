// The world's sound: voices (a clip playing from a source), mixed into stereo float samples.
//
// Headless, Update(dt) moves every voice on by dt, so sources stop after their clip's length with
// no device. A desktop backend calls AttachDevice(rate) and then Mix() from its audio thread; the
// voices then move on as they are mixed, and Update only carries source settings to the voices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/world_system.h"

namespace engine {

class World;

class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();
  // Step 7, after the tweens: finished voices end; headless, voices advance by `dt` seconds first.
  void Update(float dt);
  int order() const override { return 1; }  // after the tweens that may start sounds
  void LateFrame(float, float unscaledDt) override { Update(unscaledDt); }

  // Desktop: a device mixes at `sampleRate`; Mix fills `frames` stereo frames (any thread),
  // their sum kept under full scale by a limiter (which delays the mix by 1.5 ms).
  // `close` stops the device; it runs when the device is detached or this system goes away, so
  // the device never mixes from a dead world.
  void AttachDevice(int sampleRate, std::function<void()> close = {});
  void DetachDevice();
  bool hasDevice() const { return deviceRate_ > 0; }
  void Mix(float* stereoOut, int frames);

  // Everything at once (the listener): master volume 0..1 and pause.
  void SetMasterVolume(float v);
  float masterVolume() const { return masterVolume_; }
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Magnitudes of the frequency bands of the looping sounds (the theme), low to high, over the
  // last mixed samples: n bands (up to 8192) of width rate / (2n rounded up to a power of two,
  // at least 128). Zeros when nothing was mixed (always headless).
  void Spectrum(float* out, int n);
  static void GetSpectrumData(float* samples, int n);

  // Voices (used by AudioSource).
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    const AudioSource* source = nullptr;
    double position = 0;  // in clip frames
    float volume = 1, volumeScale = 1, pitch = 1;
    bool loop = false, mute = false, paused = false, oneShot = false;
  };
  uint64_t StartVoice(const AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
  void StopVoice(uint64_t id);
  // Volume, mute, loop and pitch of the source's voices follow the source (AudioSource::Update).
  void ApplySourceSettings(const AudioSource& source);
  void StopVoicesOf(const AudioSource* source);
  void SetVoicePaused(uint64_t id, bool paused);
  bool IsVoicePlaying(uint64_t id) const;  // alive and not paused
  bool IsVoiceAlive(uint64_t id) const;
  double VoiceSeconds(uint64_t id) const;
  void SetVoiceSeconds(uint64_t id, double seconds);
  int voiceCount() const;

 private:
  Voice* Find(uint64_t id);
  const Voice* Find(uint64_t id) const;
  void Advance(double seconds);           // under the lock
  void Limit(float* stereo, int frames);  // under the lock

  World& world_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint64_t nextId_ = 1;
  int deviceRate_ = 0;
  std::function<void()> closeDevice_;
  float masterVolume_ = 1;
  struct Limiter {
    std::vector<float> delayed;    // the look-ahead's stereo frames, on their way out
    std::vector<float> needed;     // the gain each frame of the look-ahead (and one more) needs
    std::vector<float> smoothing;  // the held gains averaged into the gain applied
    size_t at = 0, neededAt = 0;
    float held = 1;  // the least needed gain, let back up at the release
  } limiter_;
  bool paused_ = false;
  std::vector<float> themeHistory_;  // mono mix of looping voices, ring buffer
  size_t themeWrite_ = 0;
  bool themeMixed_ = false;
};

// Static use of the current world's audio system.
struct AudioListener {
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
