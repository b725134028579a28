/*
 * Turns WAV bytes or float samples into clips of 16-bit samples. A clip of a file lives in two
 * stages: FromWavFile parses the whole file but keeps just its format, frame count and path, and
 * Decode later reads the file again to fill the samples. The stored path marks the first stage,
 * and clearing it makes frames() count the samples instead.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

namespace {
// The top byte is made unsigned before the shift, because 128 or more shifted by 24 does not fit a
// signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Full scale is lopsided: -1.0 gives exactly -32768, while 1.0 gives 32768 and is clamped to
// 32767.
int16_t To16(float v) { return static_cast<int16_t>(std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(const uint8_t* data, size_t size, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = what;
    return std::shared_ptr<AudioClip>();
  };
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* pcm = nullptr;
  size_t pcmSize = 0;
  for (size_t at = 12; at + 8 <= size;) {
    uint32_t len = U32(data + at + 4);
    const uint8_t* body = data + at + 8;
    // A chunk that claims more than the file holds is cut to the bytes present, so a truncated
    // data chunk still yields its samples.
    size_t avail = std::min<size_t>(len, size - at - 8);
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      if (avail < 16) return fail("short fmt chunk");
      format = U16(body);
      channels = U16(body + 2);
      rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      if (format == 0xFFFE && avail >= 26) format = U16(body + 24);  // extensible: the sub-format
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      pcm = body;
      pcmSize = avail;
    }
    // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<size_t>(len) + (len & 1);
  }
  if (!format) return fail("no fmt chunk");
  if (!pcm) return fail("no data chunk");
  if (channels < 1 || channels > 2) return fail("only mono and stereo are supported");
  if (rate < 1000 || rate > 384000) return fail("unusable sample rate");
  bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
    return fail("only PCM 8/16/24/32-bit and 32-bit float are supported");
  const size_t bytes = static_cast<size_t>(bits / 8);
  // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 values, of which 4 are kept.
  const size_t count = pcmSize / bytes / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  auto clip = std::make_shared<AudioClip>();
  clip->channels = channels;
  clip->frequency = rate;
  clip->samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pcm + i * bytes;
    float v;
    if (bits == 16) {
      clip->samples[i] = static_cast<int16_t>(U16(p));
      continue;
    }
    if (isFloat)
      std::memcpy(&v, p, 4);
    else if (bits == 8)
      v = (p[0] - 128) / 128.0f;
    else if (bits == 24) {
      int32_t s = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign from 24 bits: 0xFFFFFF is 16777215, less 16777216 gives -1.
      if (s & 0x800000) s -= 0x1000000;
      v = static_cast<float>(s) / 8388608.0f;
    } else
      v = static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    clip->samples[i] = To16(v);
  }
  return clip;
}

namespace {
// A file that cannot be opened gives an empty list, which FromWav rejects as too short.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& file, std::string* error) {
  const std::vector<uint8_t> bytes = ReadBytes(file);
  auto clip = FromWav(bytes.data(), bytes.size(), error);
  if (!clip) return nullptr;
  // The count is taken before file_ is set, since from then on frames() returns fileFrames_
  // itself.
  clip->fileFrames_ = clip->frames();
  clip->file_ = file;
  clip->samples = std::vector<int16_t>();  // freed (an empty list would keep the capacity)
  return clip;
}

void AudioClip::Decode() {
  if (file_.empty()) return;
  const std::vector<uint8_t> bytes = ReadBytes(file_);
  std::string error;
  auto decoded = FromWav(bytes.data(), bytes.size(), &error);
  if (decoded && decoded->channels == channels && decoded->frames() == fileFrames_)
    samples = std::move(decoded->samples);
  else
    Log::Error("{} no longer reads as the clip it was: {}", file_.string(), decoded ? "changed" : error);
  // Cleared after a failure too, so the file is not tried again; the clip then has no samples and
  // a length of 0.
  file_.clear();
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::vector<float>& samples, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.reserve(samples.size());
  for (float v : samples) clip->samples.push_back(To16(v));
  clip->channels = channels;
  clip->frequency = frequency;
  return clip;
}

}  // namespace engine
