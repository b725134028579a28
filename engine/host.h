/*
 * Keeps a reference to its world, which must outlive the bridge.
 */
#pragma once

namespace engine {

class World;

class HostBridge {
 public:
  explicit HostBridge(World& world) : world_(world) {}
  ~HostBridge();
  

 private:
  World& world_;
};

}  // namespace engine
