/*
 * Holds pictures as encoded bytes, as RGBA pixels, or both. FromEncoded reads only the size and
 * keeps the bytes; pixels() decodes them on first need, and ReleasePixels can drop the result
 * because it can be decoded again. Create and SetPixel leave the pixels as the sole copy, which is
 * then kept. The mutex guards the switches between these states.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

static std::atomic<uint64_t> nextTextureId{1};

// Clamps, then adds a half to round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

Texture::Texture() : id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromEncoded(const uint8_t* data, size_t size, std::string* error) {
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n) || w <= 0 || h <= 0) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->encoded_.assign(data, data + size);
  return t;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  auto t = std::make_shared<Texture>();
  t->width = width;
  t->height = height;
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  t->pixels_.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < t->pixels_.size(); i += 4) std::copy(px, px + 4, t->pixels_.data() + i);
  return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
  std::lock_guard lock(mutex_);
  if (pixels_.empty() && !encoded_.empty()) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file's own channel count, which the four-byte
    // indexing elsewhere relies on.
    stbi_uc* px = stbi_load_from_memory(encoded_.data(), static_cast<int>(encoded_.size()), &w, &h, &n, 4);
    // The decoded size must match the one read from the header, since callers index the pixels by
    // width and height.
    if (px && w == width && h == height) {
      pixels_.assign(px, px + static_cast<size_t>(w) * h * 4);
    } else {
      Log::Error("a picture of {} x {} pixels does not decode: {}", width, height,
                 px ? "its size changed" : (stbi_failure_reason() ? stbi_failure_reason() : "broken"));
      // With both arrays empty, later calls skip decoding and return no pixels.
      std::vector<uint8_t>().swap(encoded_);  // one error, not one a frame
    }
    stbi_image_free(px);
  }
  return pixels_;
}

void Texture::ReleasePixels() const {
  std::lock_guard lock(mutex_);
  if (!encoded_.empty()) std::vector<uint8_t>().swap(pixels_);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const std::vector<uint8_t>& px = pixels();
  if (px.empty()) return Color::clear();
  // Rows follow each other, four bytes a pixel: at width 10, pixel (3, 2) starts at byte (2 * 10 +
  // 3) * 4 = 92.
  const uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Decodes first if needed. It takes mutex_ itself, so it must run before the lock below.
  pixels();
  std::lock_guard lock(mutex_);
  if (pixels_.empty()) return;
  // The encoded picture no longer matches after an edit. Dropping it also stops ReleasePixels from
  // discarding the edited pixels.
  std::vector<uint8_t>().swap(encoded_);
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
  ++revision;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  auto s = std::make_shared<Sprite>();
  // Reads the size before the texture is moved away; a null texture leaves the default rect.
  if (texture) s->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  s->texture = std::move(texture);
  return s;
}

}  // namespace engine
