// Pictures: a texture is RGBA pixels (from a PNG in the content folder, or made in code); a sprite
// is a rectangle of a texture. Textures are shared assets; drawing backends upload them and
// upload again when `revision` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture : public Asset {
 public:
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, rows from the top
  FilterMode filterMode = FilterMode::Bilinear;
  uint64_t revision = 0;  // bumped by every change of the pixels

  // A texture from PNG (or any picture stb_image reads) bytes; null when they do not decode.
  static std::shared_ptr<Texture> FromEncoded(const uint8_t* data, size_t size, std::string* error = nullptr);
  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::white());
  Color GetPixel(int x, int y) const;  // (0, 0) top left; out of range reads clear
  void SetPixel(int x, int y, Color c);
  // A unique number per texture for backend caches.
  uint64_t id() const { return id_; }
  Texture();

 private:
  uint64_t id_;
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
