// The picture a desktop backend's window shows now, read back through a PNG in the temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/render/texture.h"

inline std::shared_ptr<engine::Texture> WindowShot(engine::SdlBackend& sdl) {
  std::string path =
      (std::filesystem::temp_directory_path() / ("window_shot_" + std::to_string(::getpid()) + ".png")).string();
  EXPECT_TRUE(sdl.SaveScreenshot(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  auto t = engine::Texture::FromEncoded(bytes.data(), bytes.size());
  EXPECT_TRUE(t);
  return t;
}
