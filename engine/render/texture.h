// Pictures: a texture is RGBA pixels (from a PNG in the content folder, or made in code); a sprite
// is a rectangle of a texture. Textures are shared assets; drawing backends upload them and
// upload again when `revision` changes.
//
// A texture from a picture file keeps the file's bytes and decodes its pixels when they are first
// asked for; a backend that has uploaded them lets them go again (ReleasePixels), so a picture
// is held once, compressed, beside the driver's copy, and one never shown is never decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture : public Asset {
 public:
  int width = 0, height = 0;
  FilterMode filterMode = FilterMode::Bilinear;
  uint64_t revision = 0;  // bumped by every change of the pixels

  // A texture from PNG (or JPEG) bytes; null when they are no picture. The pixels are decoded
  // on first use; a picture whose body turns out broken then logs an error and has no pixels.
  static std::shared_ptr<Texture> FromEncoded(const uint8_t* data, size_t size, std::string* error = nullptr);
  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::white());
  // RGBA8, rows from the top, width x height of them (empty only for a broken picture).
  const std::vector<uint8_t>& pixels() const;
  // Frees the decoded pixels if they can be decoded again (a picture unchanged since it was read).
  void ReleasePixels() const;
  Color GetPixel(int x, int y) const;    // (0, 0) top left; out of range reads clear
  void SetPixel(int x, int y, Color c);  // the pixels are then the texture's only copy
  // A unique number per texture for backend caches.
  uint64_t id() const { return id_; }
  Texture();

 private:
  uint64_t id_;
  mutable std::mutex mutex_;
  mutable std::vector<uint8_t> encoded_;  // the picture file, while it is the pixels' source
  mutable std::vector<uint8_t> pixels_;
};

class Sprite : public Asset {
 public:
  std::shared_ptr<Texture> texture;
  Rect rect;  // pixels within the texture, origin top left
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // The whole texture as a sprite.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
};

}  // namespace engine
