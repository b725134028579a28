/*
 * Plays clips as voices, each with a position in clip frames, a copy of its source's settings and
 * an id that callers use to reach it. With a device attached, Mix fills the device's stereo buffer
 * and moves the positions; without one, Update moves them by the frame time. Mix sums the voices,
 * limits the sum and records the looping ones for Spectrum. The voices and mixer state are shared
 * under mutex_, which Find, Advance and Limit expect their caller to hold.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <complex>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

// Mono samples in a ring. It must hold Spectrum's largest window: n is capped at 8192, and twice
// that is 16384.
static constexpr size_t kThemeHistory = 16384;
// The mix's limiter: the sum never goes past LIMIT_CEILING (-1 dBFS). It looks LIMIT_LOOKAHEAD
// ahead (the mix comes out that much later), lowers its gain smoothly over that time to meet a
// loud sample and lets it back up over about LIMIT_RELEASE: loud stacks are turned down, never cut
// flat at full scale.
static constexpr float LIMIT_CEILING = 0.891f;
static constexpr float LIMIT_LOOKAHEAD = 0.0015f, LIMIT_RELEASE = 0.1f;  // seconds

AudioSystem::AudioSystem(World& world) : world_(world), themeHistory_(kThemeHistory, 0.0f) {}
// The device must be closed before the members go, since it may still be calling Mix.
AudioSystem::~AudioSystem() { DetachDevice(); }

// Use the pointer only while holding the lock: adding or erasing voices may move them.
AudioSystem::Voice* AudioSystem::Find(uint64_t id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}
const AudioSystem::Voice* AudioSystem::Find(uint64_t id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

uint64_t AudioSystem::StartVoice(const AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale,
                                 bool oneShot) {
  if (clip) clip->Decode();  // before the mix can reach it
  // Locked only after decoding, so a slow decode does not hold up Mix.
  std::lock_guard lock(mutex_);
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  v.source = source;
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  // Copied so that Mix need not read the source object; later changes arrive through
  // ApplySourceSettings. Without a source the voice keeps its defaults.
  if (source) {
    v.volume = source->volume;
    v.mute = source->mute;
    v.loop = !oneShot && source->loop;
    v.pitch = source->pitch;
  }
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioSystem::StopVoice(uint64_t id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopVoicesOf(const AudioSource* source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

void AudioSystem::ApplySourceSettings(const AudioSource& s) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.source != &s) continue;
    v.volume = s.volume;
    v.mute = s.mute;
    v.pitch = s.pitch;
    // A one-shot must stay unlooped, or it would never reach its end and be removed by Update.
    if (!v.oneShot) v.loop = s.loop;
  }
}

void AudioSystem::SetVoicePaused(uint64_t id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

bool AudioSystem::IsVoicePlaying(uint64_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  // A voice at its end is not playing, though IsVoiceAlive may still find it.
  return v && !v->paused && v->clip && v->position < static_cast<double>(v->clip->frames());
}

bool AudioSystem::IsVoiceAlive(uint64_t id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

double AudioSystem::VoiceSeconds(uint64_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && v->clip && v->clip->frequency > 0 ? v->position / v->clip->frequency : 0.0;
}

void AudioSystem::SetVoiceSeconds(uint64_t id, double seconds) {
  std::lock_guard lock(mutex_);
  // Seeking past the end stops at the end: 5 s into a 2 s clip at 44100 Hz gives frame 88200,
  // where an unlooped voice counts as finished.
  if (Voice* v = Find(id); v && v->clip)
    v->position = std::clamp(seconds * v->clip->frequency, 0.0, static_cast<double>(v->clip->frames()));
}

int AudioSystem::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void AudioSystem::SetMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  masterVolume_ = Mathf::Clamp01(v);
}

void AudioSystem::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

void AudioSystem::Advance(double seconds) {
  if (paused_) return;
  for (Voice& v : voices_) {
    if (v.paused || !v.clip) continue;
    double frames = static_cast<double>(v.clip->frames());
    // For example, 0.02 s at 44100 Hz and pitch 1.5 adds 1323 frames. A negative pitch holds the
    // voice still.
    v.position += seconds * v.clip->frequency * std::max(0.0f, v.pitch);
    if (v.loop && frames > 0 && v.position >= frames) v.position = std::fmod(v.position, frames);
  }
}

void AudioSystem::Update(float dt) {
  std::lock_guard lock(mutex_);
  // With a device Mix moves the positions; doing it here too would count the time twice.
  if (deviceRate_ == 0) Advance(dt);
  // A finished main clip keeps its voice until the source asks (isPlaying then reads false);
  // finished one-shots go at once.
  std::erase_if(voices_, [](const Voice& v) {
    return v.oneShot && (!v.clip || v.position >= static_cast<double>(v.clip->frames()));
  });
}

void AudioSystem::AttachDevice(int sampleRate, std::function<void()> close) {
  std::lock_guard lock(mutex_);
  deviceRate_ = sampleRate;
  limiter_ = {};  // its look-ahead is in frames of this rate
  closeDevice_ = std::move(close);
}

void AudioSystem::DetachDevice() {
  std::function<void()> close;
  {
    std::lock_guard lock(mutex_);
    // From here Mix gives silence and Update keeps the time. The swap empties closeDevice_, so a
    // second detach closes nothing.
    deviceRate_ = 0;
    close.swap(closeDevice_);
  }
  if (close) close();  // outside the lock: the device's last Mix call may be waiting for it
}

void AudioSystem::Mix(float* out, int frames) {
  // Cleared before the early return, so a paused or detached system outputs silence and not old
  // buffer contents.
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  if (deviceRate_ <= 0 || paused_) return;
  std::vector<float> theme(static_cast<size_t>(frames), 0.0f);
  bool anyTheme = false;
  for (Voice& v : voices_) {
    if (v.paused || !v.clip || v.clip->frames() == 0) continue;
    const AudioClip& c = *v.clip;
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 1 steps by 0.5.
    const double step = static_cast<double>(c.frequency) / deviceRate_ * std::max(0.0f, v.pitch);
    const double total = static_cast<double>(c.frames());
    // A muted voice is still stepped through, so it is in the right place when unmuted.
    const float gain = v.mute ? 0.0f : v.volume * v.volumeScale * masterVolume_;
    for (int i = 0; i < frames; ++i) {
      // Tested before reading, because the previous step may have passed the end. The remainder
      // keeps a loop in time.
      if (v.position >= total) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, total);
      }
      int64_t i0 = static_cast<int64_t>(v.position);
      // The last frame blends into the first when looping; otherwise it blends with itself, so
      // nothing past the end is read.
      int64_t i1 = i0 + 1 < c.frames() ? i0 + 1 : (v.loop ? 0 : i0);
      float t = static_cast<float>(v.position - static_cast<double>(i0));
      float l, r;
      if (c.channels == 2) {
        l = c.Sample(static_cast<size_t>(i0 * 2)) * (1 - t) + c.Sample(static_cast<size_t>(i1 * 2)) * t;
        r = c.Sample(static_cast<size_t>(i0 * 2 + 1)) * (1 - t) + c.Sample(static_cast<size_t>(i1 * 2 + 1)) * t;
      } else {
        l = r = c.Sample(static_cast<size_t>(i0)) * (1 - t) + c.Sample(static_cast<size_t>(i1)) * t;
      }
      out[i * 2] += l * gain;
      out[i * 2 + 1] += r * gain;
      if (v.loop && !v.oneShot) {
        theme[static_cast<size_t>(i)] += (l + r) * 0.5f * gain;
        anyTheme = true;
      }
      v.position += step;
    }
  }
  // Runs even when no voice sounded, so the tail held in the look-ahead still comes out.
  Limit(out, frames);
  if (anyTheme) themeMixed_ = true;
  // Silence is recorded too, so the spectrum falls away once the looping sound stops.
  for (float s : theme) {
    themeHistory_[themeWrite_] = s;
    themeWrite_ = (themeWrite_ + 1) % themeHistory_.size();
  }
}

void AudioSystem::Limit(float* out, int frames) {
  Limiter& q = limiter_;
  // Empty at first and after AttachDevice, so the sizes follow the rate: at 48000 Hz the
  // look-ahead is 72 frames. `needed` has one entry more, to cover the sample leaving as well as
  // the one arriving.
  if (q.delayed.empty()) {
    const size_t lookahead = std::max<size_t>(1, static_cast<size_t>(LIMIT_LOOKAHEAD * deviceRate_));
    q.delayed.assign(lookahead * 2, 0.0f);
    q.needed.assign(lookahead + 1, 1.0f);
    q.smoothing.assign(lookahead, 1.0f);
  }
  // The share of the gap to full gain recovered per frame; after LIMIT_RELEASE about 37% of the
  // gap is left.
  const float release = 1 - std::exp(-1.0f / (LIMIT_RELEASE * static_cast<float>(deviceRate_)));
  const size_t lookahead = q.smoothing.size();
  double sum = 0;  // summed afresh each call: no drift from a running total
  for (float g : q.smoothing) sum += g;
  for (int i = 0; i < frames; ++i) {
    float& l = out[i * 2];
    float& r = out[i * 2 + 1];
    // The gain each sample needs (both sides by one gain, so the sound keeps its place), the
    // least of those over the look-ahead, rising back slowly after a loud stretch...
    const float peak = std::max(std::fabs(l), std::fabs(r));
    // A peak of 1.782 needs a gain of 0.5.
    q.needed[q.neededAt] = peak > LIMIT_CEILING ? LIMIT_CEILING / peak : 1.0f;
    q.neededAt = (q.neededAt + 1) % q.needed.size();
    const float least = *std::min_element(q.needed.begin(), q.needed.end());
    // Falls at once but rises slowly; the averaging below turns the sudden fall into a ramp.
    q.held = std::min(least, q.held + (1 - q.held) * release);
    // ...averaged over the look-ahead: each term is at most what the sample leaving now needs.
    sum += q.held - q.smoothing[q.at];
    q.smoothing[q.at] = q.held;
    const float gain = static_cast<float>(sum / static_cast<double>(lookahead));
    const float inL = l, inR = r;
    // This slot was written one look-ahead ago, so it is read before the new sample replaces it.
    l = q.delayed[q.at * 2] * gain;
    r = q.delayed[q.at * 2 + 1] * gain;
    q.delayed[q.at * 2] = inL;
    q.delayed[q.at * 2 + 1] = inR;
    q.at = (q.at + 1) % lookahead;
  }
}

void AudioSystem::Spectrum(float* out, int n) {
  assert(n >= 0 && "spectrum size below zero");
  n = std::min(n, 8192);
  std::fill(out, out + n, 0.0f);
  if (n == 0) return;
  // Real input gives only half as many distinct bands as samples, hence 2n: n = 100 needs 200 and
  // gets 256.
  size_t size2 = 128;  // a power of two of at least 2n samples
  while (size2 < static_cast<size_t>(n) * 2) size2 <<= 1;
  std::vector<std::complex<float>> x(size2);
  {
    // Held only while copying, so the transform does not delay Mix.
    std::lock_guard lock(mutex_);
    if (!themeMixed_) return;
    // The newest samples under a Hann window; the first n bands of the transform.
    const size_t m = x.size(), size = themeHistory_.size();
    for (size_t i = 0; i < m; ++i) {
      float w = 0.5f - 0.5f * std::cos(2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(m - 1));
      // themeWrite_ is the oldest slot, so the last i lands on the newest sample. Adding size * 2
      // first keeps the unsigned sum from going below zero.
      x[i] = themeHistory_[(themeWrite_ + size * 2 - m + i) % size] * w;
    }
  }
  // Iterative radix-2 transform.
  const size_t m = x.size();
  // Puts the samples in bit-reversed order, as the in-place passes below need: of 8, index 1 swaps
  // with 4. The i < j test swaps each pair once.
  for (size_t i = 1, j = 0; i < m; ++i) {
    size_t bit = m >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Each pass joins pairs of finished transforms of len / 2 into one of len.
  for (size_t len = 2; len <= m; len <<= 1) {
    std::complex<float> wl = std::polar(1.0f, -2 * Mathf::PI / static_cast<float>(len));
    for (size_t i = 0; i < m; i += len) {
      std::complex<float> w = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<float> a = x[i + k], b = x[i + k + len / 2] * w;
        x[i + k] = a + b;
        x[i + k + len / 2] = a - b;
        w *= wl;
      }
    }
  }
  // With this scale and the window, a full-scale sine centred on a band reads about 0.5.
  for (int i = 0; i < n; ++i) out[i] = std::abs(x[static_cast<size_t>(i)]) / static_cast<float>(m / 2);
}

void AudioSystem::GetSpectrumData(float* samples, int n) {
  World::Current().System<engine::AudioSystem>().Spectrum(samples, n);
}

float AudioListener::volume() { return World::Current().System<engine::AudioSystem>().masterVolume(); }
void AudioListener::SetVolume(float v) { World::Current().System<engine::AudioSystem>().SetMasterVolume(v); }
bool AudioListener::pause() { return World::Current().System<engine::AudioSystem>().paused(); }
void AudioListener::SetPause(bool paused) { World::Current().System<engine::AudioSystem>().SetPaused(paused); }

namespace {
std::shared_ptr<Asset> LoadClip(ResourceStore& store, const std::string& path) {
  auto file = store.Resolve(path, {".wav", ""});
  // A missing file gives null without a log line here; one that cannot be parsed is logged with
  // its reason.
  if (!file) return nullptr;
  std::string error;
  auto clip = AudioClip::FromWavFile(*file, &error);
  if (!clip) Log::Error("{}: {}", file->string(), error);
  return clip;
}
}  // namespace

void RegisterAudioTypes() {
  Register<AudioSource>("AudioSource");
  ResourceStore::RegisterLoader(typeid(AudioClip), LoadClip);
}

}  // namespace engine
