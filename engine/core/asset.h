// Base of shared assets loaded by content path (materials, sound clips, pictures, text, meshes).
#pragma once

#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string path;  // content path it was loaded from; empty for assets made at run time
  std::string name;
};

}  // namespace engine
