// Checks a recording of the app's sound output (raw 32-bit float stereo, as SDL's disk audio
// driver writes it) for silence and for given clips: a clip counts as heard where the recording,
// over the clip's length, is close in shape to the clip (normalised cross-correlation), so music
// playing underneath does not hide it.
//
//   sound_match [--min M] [--times N] RECORDING.raw RATE [CLIP.wav ...]
// Prints the recording's loudness, its peak and how many samples reach full scale, and every
// clip's best match (0..1) and where it is heard (stretches matching at M or more, apart by at
// least the clip's length and a quarter second); exits 1 on silence, on any sample at or above
// full scale (the mix clipped), or when a clip is heard fewer than N times (1) at M (0.5; lower
// where a louder sound starts together with the clip).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kStep =
    2;  // 24 kHz at the device's 48 kHz  // recording samples averaged into one, to keep the search fast

std::vector<char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mono samples of a 16-bit PCM WAV file, and its rate; empty when it is not one.
std::vector<float> ReadWav(const char* path, int& rate) {
  std::vector<char> b = ReadFile(path);
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, &b[at], 2);
    return v;
  };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0) return {};
  int channels = 1, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = u32(at + 4);
    if (std::memcmp(&b[at], "fmt ", 4) == 0) {
      channels = u16(at + 10);
      rate = static_cast<int>(u32(at + 12));
      bits = u16(at + 22);
    } else if (std::memcmp(&b[at], "data", 4) == 0 && bits == 16) {
      std::vector<float> out;
      size_t end = std::min(b.size(), at + 8 + size);
      for (size_t i = at + 8; i + 2 * channels <= end; i += 2 * channels)
        out.push_back(static_cast<int16_t>(u16(i)) / 32768.0f);
      return out;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

// `in` at `from` Hz resampled linearly to `to` Hz.
std::vector<float> Resample(const std::vector<float>& in, double from, double to) {
  std::vector<float> out(static_cast<size_t>(in.size() * to / from));
  for (size_t i = 0; i < out.size(); ++i) {
    double p = i * from / to;
    size_t k = static_cast<size_t>(p);
    double f = p - k;
    out[i] = static_cast<float>(in[k] * (1 - f) + (k + 1 < in.size() ? in[k + 1] : 0) * f);
  }
  return out;
}

// The normalised correlation of `clip` against the stretch of `x` at every lag.
std::vector<double> Matches(const std::vector<float>& x, const std::vector<float>& clip) {
  if (clip.empty() || x.size() < clip.size()) return {};
  double clipNorm = 0;
  for (float v : clip) clipNorm += v * v;
  clipNorm = std::sqrt(clipNorm);
  std::vector<double> energy(x.size() + 1, 0);  // running sum of squares
  for (size_t i = 0; i < x.size(); ++i) energy[i + 1] = energy[i] + x[i] * x[i];
  std::vector<double> out(x.size() - clip.size() + 1, 0);
  for (size_t lag = 0; lag < out.size(); ++lag) {
    double e = energy[lag + clip.size()] - energy[lag];
    if (e < 1e-6) continue;
    double dot = 0;
    for (size_t i = 0; i < clip.size(); ++i) dot += x[lag + i] * clip[i];
    out[lag] = dot / (std::sqrt(e) * clipNorm);
  }
  return out;
}

// Where separate stretches match at `min` or more (their first lags): a new one starts only once
// the match has fallen below `min` again and `apart` lags have passed since the last one began.
std::vector<size_t> WhereHeard(const std::vector<double>& matches, double min, size_t apart) {
  std::vector<size_t> at;
  bool inside = false;
  for (size_t lag = 0; lag < matches.size(); ++lag) {
    bool heard = matches[lag] >= min;
    if (heard && !inside && (at.empty() || lag - at.back() >= apart)) at.push_back(lag);
    inside = heard;
  }
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  double minMatch = 0.5;
  int minTimes = 1;
  while (argc > 2 && (std::string(argv[1]) == "--min" || std::string(argv[1]) == "--times")) {
    if (std::string(argv[1]) == "--min")
      minMatch = std::atof(argv[2]);
    else
      minTimes = std::atoi(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: sound_match [--min M] [--times N] RECORDING.raw RATE [CLIP.wav ...]\n");
    return 2;
  }
  std::vector<char> raw = ReadFile(argv[1]);
  const double rate = std::atof(argv[2]);
  const size_t frames = raw.size() / 8;
  std::vector<float> mono(frames / kStep);
  double sumSquares = 0;
  float peak = 0;
  size_t fullScale = 0;
  for (size_t f = 0; f < frames; ++f) {
    float lr[2];
    std::memcpy(lr, &raw[f * 8], 8);
    for (float side : lr) {
      peak = std::max(peak, std::fabs(side));
      fullScale += std::fabs(side) >= 1.0f;
    }
    float m = (lr[0] + lr[1]) / 2;
    sumSquares += m * m;
    if (f / kStep < mono.size()) mono[f / kStep] += m / kStep;
  }
  double rms = frames ? std::sqrt(sumSquares / frames) : 0;
  std::printf("%s: %.1f s, loudness (RMS) %.4f, peak %.1f dBFS, %zu samples at full scale\n", argv[1], frames / rate,
              rms, peak > 0 ? 20 * std::log10(peak) : -200.0, fullScale);
  int failed = rms < 0.005;
  if (failed) std::printf("  silent\n");
  if (fullScale > 0) {
    std::printf("  clipped: %zu samples at or above full scale\n", fullScale);
    failed = 1;
  }
  for (int a = 3; a < argc; ++a) {
    int clipRate = 0;
    std::vector<float> clip = ReadWav(argv[a], clipRate);
    if (clip.empty()) {
      std::printf("  %s: not a 16-bit WAV file\n", argv[a]);
      failed = 1;
      continue;
    }
    std::vector<float> resampled = Resample(clip, clipRate, rate / kStep);
    std::vector<double> matches = Matches(mono, resampled);
    double match = matches.empty() ? 0 : *std::max_element(matches.begin(), matches.end());
    // Heard again only a quarter second on: a clip's own echo of itself is not a second time.
    size_t apart = std::max(resampled.size(), static_cast<size_t>(0.25 * rate / kStep));
    std::vector<size_t> at = WhereHeard(matches, minMatch, apart);
    int times = static_cast<int>(at.size());
    std::printf("  %s: best match %.2f, heard %d times%s (at", argv[a], match, times,
                times < minTimes ? ", not enough" : "");
    for (size_t lag : at) std::printf(" %.2f s", static_cast<double>(lag) * kStep / rate);
    std::printf(")\n");
    if (times < minTimes) failed = 1;
  }
  return failed;
}
