// Writes the app's sound clips as WAV files (16-bit mono, 22050 Hz), synthesised from code, so
// no recording has to be shipped or fetched: pops, clicks, an error tone, win and loss jingles,
// a whoosh, a rising series of bell notes and two music loops.
//
//   sound_synth OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// Adds `voice(t)` from `start` for `seconds`, under an attack/exponential-decay envelope.
void Add(Buffer& b, double start, double seconds, double gain, double attack, double decay,
         const std::function<double(double)>& voice) {
  size_t from = static_cast<size_t>(start * kRate), n = static_cast<size_t>(seconds * kRate);
  if (b.size() < from + n) b.resize(from + n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-t / decay);
    double tail = std::min(1.0, (seconds - t) / 0.01);  // no click at the end
    b[from + i] += gain * env * tail * voice(t);
  }
}

// A soft bell: a sine with a few inharmonic partials that fade faster.
void Bell(Buffer& b, double start, double hz, double gain, double seconds = 1.2) {
  Add(b, start, seconds, gain, 0.002, seconds / 3, [hz](double t) {
    return std::sin(2 * kPi * hz * t) + 0.35 * std::sin(2 * kPi * hz * 2.76 * t) * std::exp(-t * 6) +
           0.2 * std::sin(2 * kPi * hz * 5.4 * t) * std::exp(-t * 12);
  });
}

// A plucked tone with a few harmonics (music).
void Pluck(Buffer& b, double start, double hz, double gain, double seconds) {
  Add(b, start, seconds, gain, 0.004, seconds / 2.5, [hz](double t) {
    return std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t) + 0.12 * std::sin(6 * kPi * hz * t);
  });
}

// A pop: a sine whose pitch falls quickly.
void Pop(Buffer& b, double start, double hz, double gain) {
  Add(b, start, 0.14, gain, 0.001, 0.04, [hz](double t) {
    double f = hz * (1 + 1.5 * std::exp(-t * 60));
    return std::sin(2 * kPi * f * t);
  });
}

void Noise(Buffer& b, double start, double seconds, double gain, double decay, uint32_t seed,
           const std::function<double(double)>& shape = nullptr) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  double low = 0;
  Add(b, start, seconds, gain, 0.002, decay, [&](double t) {
    low += (u(rng) - low) * (shape ? shape(t) : 0.5);  // a one-pole low-pass; its cut-off may move
    return low;
  });
}

// Loudness as heard: the strongest 50 ms of the clip (its RMS), in dBFS. Short clicks and long
// jingles alike are judged by their loud part.
double ShortTermLoudness(const Buffer& b) {
  const size_t window = std::min(b.size(), static_cast<size_t>(0.05 * kRate));
  if (window == 0) return -200;
  double sum = 0, loudest = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    sum += b[i] * b[i];
    if (i >= window) sum -= b[i - window] * b[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return 10 * std::log10(std::max(loudest, 1e-20));
}

double Peak(const Buffer& b) {
  double m = 0;
  for (double v : b) m = std::max(m, std::fabs(v));
  return m;
}

// Brings the clip to `loudnessDb` (ShortTermLoudness), its peak kept at or under `peakDb`:
// every effect stands at the same loudness, with room for a few to sound at once.
void Normalise(Buffer& b, double loudnessDb, double peakDb) {
  const double peak = Peak(b);
  if (peak <= 0) return;
  double gain = std::pow(10.0, (loudnessDb - ShortTermLoudness(b)) / 20);
  gain = std::min(gain, std::pow(10.0, peakDb / 20) / peak);
  for (double& v : b) v *= gain;
}

// The levels every clip is brought to: effects at one loudness, the music loops 10 dB under
// them so that the effects sit on top of it.
constexpr double kEffectLoudnessDb = -14, kEffectPeakDb = -3;
constexpr double kMusicLoudnessDb = -24, kMusicPeakDb = -9;

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    out.put(static_cast<char>(v));
    out.put(static_cast<char>(v >> 8));
  };
  const uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
  out.write("RIFF", 4);
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(1);
  put32(kRate);
  put32(kRate * 2);
  put16(2);
  put16(16);
  out.write("data", 4);
  put32(bytes);
  for (double v : b) put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
  return static_cast<bool>(out);
}

// A music loop of `bars` bars of four beats: chords as plucked arpeggios over a bass, with soft
// hats; the loop's length is exact so it repeats without a seam.
Buffer MusicLoop(double bpm, const std::vector<std::vector<int>>& chords, int bars, double brightness, uint32_t seed) {
  const double beat = 60.0 / bpm;
  Buffer b = Silence(beat * 4 * bars);
  for (int bar = 0; bar < bars; ++bar) {
    const std::vector<int>& chord = chords[static_cast<size_t>(bar) % chords.size()];
    double t0 = bar * 4 * beat;
    Pluck(b, t0, NoteHz(chord[0] - 24), 0.5, beat * 3.5);
    Pluck(b, t0 + 2 * beat, NoteHz(chord[0] - 24 + 7), 0.35, beat * 1.8);
    for (int step = 0; step < 8; ++step) {
      int note = chord[static_cast<size_t>(step) % chord.size()] + (step >= 4 ? 12 : 0);
      Pluck(b, t0 + step * beat / 2, NoteHz(note), 0.22 * brightness, beat * 0.9);
    }
    for (int k = 0; k < 4; ++k) Noise(b, t0 + k * beat + beat / 2, 0.05, 0.05, 0.015, seed + bar * 4 + k);
  }
  // Tails that run past the end wrap around to the start.
  size_t n = static_cast<size_t>(beat * 4 * bars * kRate);
  for (size_t i = n; i < b.size(); ++i) b[i - n] += b[i];
  b.resize(n);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::vector<std::pair<std::string, Buffer>> clips;
  auto clip = [&](const std::string& name, Buffer b) {
    Normalise(b, kEffectLoudnessDb, kEffectPeakDb);
    clips.emplace_back(name, std::move(b));
  };
  auto music = [&](const std::string& name, Buffer b) {
    Normalise(b, kMusicLoudnessDb, kMusicPeakDb);
    clips.emplace_back(name, std::move(b));
  };

  // Pops and clicks.
  {
    Buffer b;
    Pop(b, 0, 520, 1);
    clip("Jelly_pop", b);
  }
  {
    Buffer b;
    Pop(b, 0, 700, 1);
    Pop(b, 0.012, 1050, 0.4);
    clip("DragEnd", b);
  }
  {
    Buffer b;
    Add(b, 0, 0.05, 1, 0.0005, 0.008,
        [](double t) { return std::sin(2 * kPi * 2200 * t) + 0.5 * std::sin(2 * kPi * 3500 * t); });
    clip("CliCk", b);
  }
  {
    Buffer b;
    Add(b, 0, 0.07, 1, 0.0005, 0.012, [](double t) { return std::sin(2 * kPi * 1500 * t) * (t < 0.01 ? 1.0 : 0.6); });
    Noise(b, 0, 0.02, 0.3, 0.005, 7);
    clip("ClickButton", b);
  }
  for (int i = 0; i < 5; ++i) {  // combo sounds, each a step higher
    Buffer b;
    Pop(b, 0, NoteHz(3 + i * 2) * 1.0, 1);
    Bell(b, 0.03, NoteHz(15 + i * 2), 0.5, 0.5);
    clip("Combo_" + std::to_string(i + 1), b);
  }
  // The error tone: two low buzzy notes falling.
  {
    Buffer b;
    for (int k = 0; k < 2; ++k)
      Add(b, k * 0.13, 0.16, 1, 0.003, 0.12, [k](double t) {
        double f = NoteHz(-14 - k * 3);
        return std::sin(2 * kPi * f * t) > 0 ? 0.6 : -0.6;  // square
      });
    clip("Error_pitch", b);
  }
  // Jingles.
  {
    Buffer b;
    const int up[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k) Bell(b, k * 0.11, NoteHz(up[k]), 0.6, 0.9);
    Bell(b, 0.48, NoteHz(15), 0.5, 1.4);
    Bell(b, 0.48, NoteHz(19), 0.4, 1.4);
    Bell(b, 0.48, NoteHz(22), 0.35, 1.4);
    clip("LeveL_win", b);
    clip("Victory", b);
  }
  {
    Buffer b;
    const int down[] = {7, 5, 2, -2};
    for (int k = 0; k < 4; ++k) Pluck(b, k * 0.2, NoteHz(down[k] - 12), 0.7, k == 3 ? 1.2 : 0.45);
    clip("LeveL_Loss", b);
    clip("Fail", b);
  }
  // The upgrade shimmer: a fast rising run.
  {
    Buffer b;
    for (int k = 0; k < 8; ++k) Bell(b, k * 0.045, NoteHz(3 + k * 2), 0.4, 0.6);
    clip("Upgrade", b);
  }
  // A whoosh: noise whose filter opens and closes.
  {
    Buffer b;
    Noise(b, 0, 0.45, 1, 0.3, 11, [](double t) { return 0.05 + 0.6 * std::sin(kPi * std::min(1.0, t / 0.45)); });
    clip("Rotate_whoosh", b);
  }
  // The rising bell series: a major scale over two octaves.
  {
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    for (int k = 0; k < 14; ++k) {
      Buffer b;
      Bell(b, 0, NoteHz(3 + scale[k % 7] + 12 * (k / 7)), 1, 1.0);
      char name[32];
      std::snprintf(name, sizeof name, "Gloken_%02d", k + 1);
      clip(name, b);
    }
  }
  // The clear screen: the needle's tick as it enters a segment, each coin landing, freezing time.
  {
    Buffer b;
    Add(b, 0, 0.035, 1, 0.0003, 0.006,
        [](double t) { return std::sin(2 * kPi * 1800 * t) + 0.6 * std::sin(2 * kPi * 2900 * t); });
    Noise(b, 0, 0.012, 0.4, 0.003, 23);
    clip("Needle_tick", b);
  }
  {
    Buffer b;
    Bell(b, 0, NoteHz(27), 0.8, 0.25);
    Bell(b, 0.035, NoteHz(34), 0.6, 0.3);
    clip("Coin_collect", b);
  }
  {
    Buffer b;
    for (int k = 0; k < 6; ++k) Bell(b, k * 0.05, NoteHz(24 - k * 2), 0.5, 0.7);
    Noise(b, 0, 0.5, 0.25, 0.25, 31, [](double) { return 0.9; });
    clip("Freeze_chime", b);
  }
  // Two music loops.
  music("Theme_universe_full",
        MusicLoop(100, {{3, 7, 10, 14}, {-2, 2, 5, 9}, {0, 3, 7, 10}, {-4, 0, 3, 7}}, 8, 1.0, 100));
  music("GoodsSort_bgm", MusicLoop(116, {{3, 7, 10}, {8, 12, 15}, {5, 8, 12}, {10, 14, 17}}, 8, 0.8, 200));

  for (auto& [name, b] : clips) {
    fs::path file = dir / (name + ".wav");
    if (!WriteWav(file, b)) {
      std::fprintf(stderr, "sound_synth: could not write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
