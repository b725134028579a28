// Sound clips from WAV bytes and files, sources playing on game frames with no device, the mixer
// and the spectrum of the theme.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// A WAV file in memory: `format` 1 (PCM) or 3 (float), samples given as integers or float bits.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
  // Builds the 44-byte header field by field and then appends the samples unchanged. Nothing is
  // validated, which lets the refusal test write headers with unsupported formats.
  std::vector<uint8_t> out;
  auto put32 = [&](uint32_t v) {
    // WAV numbers are little-endian, so the lowest byte goes first: 0x12345678 is written as 78 56
    // 34 12.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 44 - 8 = 36, plus the
  // samples.
  put32(static_cast<uint32_t>(36 + data.size()));
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(static_cast<uint16_t>(format));
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame. Stereo 32-bit float at 8000 Hz gives 64000 and 8.
  put32(static_cast<uint32_t>(rate * channels * bits / 8));
  put16(static_cast<uint16_t>(channels * bits / 8));
  put16(static_cast<uint16_t>(bits));
  tag("data");
  put32(static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> FloatBytes(const std::vector<float>& v) {
  std::vector<uint8_t> b(v.size() * 4);
  // Copies the bit patterns in the machine's own byte order, which is what the file format needs
  // on a little-endian machine.
  std::memcpy(b.data(), v.data(), b.size());
  return b;
}

TEST(AudioClipTest, DecodesEachSampleFormat) {
  struct Case {
    const char* what;
    std::vector<uint8_t> wav;
    int channels;
    float first, second;
    int64_t frames;
  };
  const Case cases[] = {
      {"8-bit", Wav(1, 1, 8000, 8, {128, 255, 0, 64}), 1, 0.0f, 127 / 128.0f, 4},
      {"16-bit", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x80}), 1, 0.5f, -1.0f, 2},
      {"24-bit", Wav(1, 1, 8000, 24, {0x00, 0x00, 0xc0, 0x00, 0x00, 0x40}), 1, -0.5f, 0.5f, 2},
      {"float stereo", Wav(3, 2, 8000, 32, FloatBytes({0.25f, -0.75f, 0, 0})), 2, 0.25f, -0.75f, 2},
      // Kept at 16 bits: past full scale is held at it, never wrapped round to the other side.
      {"float past full scale", Wav(3, 1, 8000, 32, FloatBytes({1.5f, -2.0f})), 1, 32767 / 32768.0f, -1.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto clip = AudioClip::FromWav(c.wav.data(), c.wav.size(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_NEAR(clip->Sample(0), c.first, 1e-6);
    EXPECT_NEAR(clip->Sample(1), c.second, 1e-6);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / 8000);
  }
}

TEST(AudioClipTest, RefusesWhatItCannotPlay) {
  struct Case {
    const char* what;
    std::vector<uint8_t> wav;
    const char* says;
  };
  std::vector<uint8_t> noData = Wav(1, 1, 8000, 16, {});
  // 36 bytes are the 12 of the RIFF header and the 24 of the format chunk, so the format is still
  // complete and only the data is absent.
  noData.resize(36);  // cut before the data chunk
  const Case cases[] = {
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF"},
      {"no data", noData, "no data"},
      {"six channels", Wav(1, 6, 8000, 16, {0, 0}), "mono and stereo"},
      {"12-bit", Wav(1, 1, 8000, 12, {0, 0}), "PCM"},
      {"ADPCM", Wav(2, 1, 8000, 4, {0, 0}), "PCM"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav(c.wav.data(), c.wav.size(), &error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

std::shared_ptr<AudioClip> Tone(float seconds, float hz = 440, int rate = 8000) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * Mathf::PI * hz * static_cast<float>(i) / rate);
  return AudioClip::Create(s, 1, rate);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The clip may be null, for a source that only plays one-shots.
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* s = h.world().CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  Harness h;
};

TEST_F(AudioSourceTest, StopsByItselfAfterTheClipsLength) {
  AudioSource* s = MakeSource(Tone(0.5f));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  h.RunFor(0.3);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3, 0.02);
  // 0.3 + 0.25 s is past the clip's 0.5 s, so the source has to stop without a call to Stop.
  h.RunFor(0.25);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying()) << "playing again starts over";
  EXPECT_NEAR(s->time(), 0, 1e-6);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
  AudioSource* s = MakeSource(Tone(0.5f), true);
  s->Play();
  h.RunFor(1.2);
  EXPECT_TRUE(s->isPlaying());
  // 1.2 s is two full passes of 0.5 s and 0.2 s of the third.
  EXPECT_NEAR(s->time(), 0.2, 0.03);
  s->loop = false;  // reaches the playing voice at the next frame: it ends after this pass
  h.RunFor(0.4);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopEnds) {
  AudioSource* s = MakeSource(Tone(1));
  s->Play();
  h.RunFor(0.2);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Longer than the whole clip, so a pause that did not hold would have ended it.
  h.RunFor(2);
  EXPECT_NEAR(s->time(), 0.2, 0.02);
  s->UnPause();
  h.RunFor(0.2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.4, 0.03);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* s = MakeSource(nullptr);
  auto pop = Tone(0.1f);
  for (int i = 0; i < 5; ++i) s->PlayOneShot(pop, 0.5f);
  EXPECT_EQ(h.world().System<engine::AudioSystem>().voiceCount(), 5);
  EXPECT_FALSE(s->isPlaying()) << "isPlaying is about the main clip";
  h.RunFor(0.2);
  EXPECT_EQ(h.world().System<engine::AudioSystem>().voiceCount(), 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
  AudioSource* s = MakeSource(Tone(5), true);
  s->Play();
  s->PlayOneShot(Tone(5));
  s->SetEnabled(false);
  // Checked without a frame in between: disabling silences the loop and the one-shot at once. Both
  // last 5 s, so they cannot simply have run out.
  EXPECT_EQ(h.world().System<engine::AudioSystem>().voiceCount(), 0);
  s->SetEnabled(true);
  s->Play();
  Destroy(s->gameObject());
  // Destroying the object is given a frame to take effect before the voices are counted.
  h.Frame();
  EXPECT_EQ(h.world().System<engine::AudioSystem>().voiceCount(), 0);
}

// The mixer as a device uses it: one clip per second of frames, volumes, mute, master volume.
// At 1000 frames a second the limiter's look-ahead is one frame: each sample comes out one later.
TEST_F(AudioSourceTest, MixerAddsVoicesWithTheirVolumes) {
  auto ones = AudioClip::Create(std::vector<float>(100, 0.25f), 1, 1000);
  AudioSystem& audio = h.world().System<engine::AudioSystem>();
  audio.AttachDevice(1000);
  AudioSource* a = MakeSource(ones);
  AudioSource* b = MakeSource(ones);
  b->volume = 0.5f;
  a->Play();
  b->Play();
  h.RunFor(1);  // with a device, frames do not move voices on; mixing does
  EXPECT_TRUE(a->isPlaying());
  EXPECT_NEAR(a->time(), 0, 1e-6);

  std::vector<float> out(2 * 50);
  audio.Mix(out.data(), 50);
  EXPECT_NEAR(out[2], 0.25f + 0.125f, 1e-5);
  EXPECT_NEAR(out[3], out[2], 1e-6) << "mono reaches both sides";
  EXPECT_NEAR(a->time(), 0.05, 1e-4);

  b->mute = true;
  audio.SetMasterVolume(0.5f);
  h.Frame();
  audio.Mix(out.data(), 50);
  EXPECT_NEAR(out[2], 0.125f, 1e-5);

  audio.Mix(out.data(), 10);  // past the end of the clip
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_FALSE(a->isPlaying());

  audio.SetPaused(true);
  a->Play();
  audio.Mix(out.data(), 10);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_NEAR(a->time(), 0, 1e-6) << "a paused listener holds every voice";
}

// Twelve loud tones at once sum to about 6: the limiter keeps the mix under full scale without
// cutting it flat (a waveform still), and lets a quiet sound through untouched once it has let go.
TEST_F(AudioSourceTest, MixerLimitsLoudStacksBelowFullScale) {
  AudioSystem& audio = h.world().System<engine::AudioSystem>();
  audio.AttachDevice(8000);
  auto loud = Tone(0.5f, 200);
  for (int i = 0; i < 12; ++i) MakeSource(loud)->Play();
  std::vector<float> out(2 * 3000);
  audio.Mix(out.data(), 3000);
  float peak = 0;
  int flat = 0, longestFlat = 0;
  for (int i = 0; i < 3000; ++i) peak = std::max(peak, std::fabs(out[static_cast<size_t>(i) * 2]));
  for (int i = 1; i < 3000; ++i) {  // near the peaks, where clipping would cut the waves flat
    const float a = out[static_cast<size_t>(i) * 2], b = out[static_cast<size_t>(i - 1) * 2];
    flat = a == b && std::fabs(a) > 0.8f * peak ? flat + 1 : 0;
    longestFlat = std::max(longestFlat, flat);
  }
  EXPECT_LT(peak, 0.9f);
  EXPECT_GT(peak, 0.85f) << "the loud stack stays loud";
  EXPECT_LT(longestFlat, 2) << "no run of equal samples, as hard clipping leaves";

  // The tones end at frame 4000; a quiet tone afterwards, the limiter's release long past, comes
  // out as it went in.
  for (int i = 0; i < 3; ++i) audio.Mix(out.data(), 3000);
  MakeSource(Tone(0.5f, 200))->Play();
  h.Frame();
  audio.Mix(out.data(), 400);
  float quietPeak = 0;
  for (int i = 0; i < 400; ++i) quietPeak = std::max(quietPeak, std::fabs(out[static_cast<size_t>(i) * 2]));
  EXPECT_NEAR(quietPeak, 0.5f, 0.01f);
}

TEST_F(AudioSourceTest, SpectrumPeaksAtTheThemesPitch) {
  AudioSystem& audio = h.world().System<engine::AudioSystem>();
  std::vector<float> bands(256);
  audio.Spectrum(bands.data(), 256);
  EXPECT_EQ(*std::max_element(bands.begin(), bands.end()), 0.0f) << "nothing mixed yet";

  audio.AttachDevice(8000);
  MakeSource(Tone(1, 1000), true)->Play();  // the theme loops
  MakeSource(Tone(1, 3000))->Play();        // a plain sound is not part of it
  // 1024 frames are more than the 512 samples that a 256-band spectrum looks at.
  std::vector<float> out(2 * 1024);
  audio.Mix(out.data(), 1024);
  audio.Spectrum(bands.data(), 256);
  // 512 samples at 8000 Hz: bands 15.6 Hz wide; 1000 Hz lands in band 64.
  int peak = static_cast<int>(std::max_element(bands.begin(), bands.end()) - bands.begin());
  EXPECT_NEAR(peak, 64, 1);
  // Band 192 is 3000 / 15.625, the pitch of the plain sound. It was mixed too, so a low value here
  // shows that the spectrum follows the looping source only.
  EXPECT_LT(bands[192], bands[64] * 0.05f);

  // Any count of bands: 100 bands come from a 256-sample transform, 31.25 Hz each.
  std::vector<float> few(100);
  audio.Spectrum(few.data(), 100);
  // 1000 / 31.25 = 32, with one band of tolerance.
  EXPECT_NEAR(std::max_element(few.begin(), few.end()) - few.begin(), 32, 1);
}

// A clip made at build time lies in the generated folder, which the harness is told of.
TEST(AudioLoadTest, ClipsLoadFromContentAndGeneratedFoldersAndBadFilesAreNamed) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
  fs::create_directories(dir / "content/Sounds");
  fs::create_directories(dir / "generated/Sounds");
  auto wav = Wav(1, 1, 8000, 16, std::vector<uint8_t>(16000, 0));
  for (const char* file : {"content/Sounds/Pop.wav", "generated/Sounds/Made.wav"})
    std::ofstream(dir / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  std::ofstream(dir / "content/Sounds/Broken.wav") << "not a wav";
  {
    HarnessOptions o;
    o.contentDir = (dir / "content").string();
    o.generatedDir = (dir / "generated").string();
    Harness h(o);
    for (const char* name : {"Sounds/Pop", "Sounds/Made"}) {
      auto clip = h.world().resources().Load<AudioClip>(name);
      ASSERT_TRUE(clip) << name;
      EXPECT_FLOAT_EQ(clip->length(), 1.0f);
      EXPECT_TRUE(clip->samples.empty()) << "decoded only when it first plays";
    }
    LogCapture log;
    EXPECT_FALSE(h.world().resources().Load<AudioClip>("Sounds/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.wav"));

    // Decoded when a voice starts; a file gone by then leaves the clip silent and says so.
    auto pop = h.world().resources().Load<AudioClip>("Sounds/Pop");
    h.world().System<AudioSystem>().StartVoice(nullptr, pop, 1, true);
    EXPECT_EQ(pop->samples.size(), 8000u);
    auto made = h.world().resources().Load<AudioClip>("Sounds/Made");
    fs::remove(dir / "generated/Sounds/Made.wav");
    h.world().System<AudioSystem>().StartVoice(nullptr, made, 1, true);
    EXPECT_EQ(made->frames(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Made.wav"));
  }
  fs::remove_all(dir);
}

}  // namespace
