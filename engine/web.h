/*
 * Keeps a reference to its World, which must outlive it.
 */
#pragma once

namespace engine {

class World;

class WebClient {
 public:
  explicit WebClient(World& world) : world_(world) {}
  ~WebClient();
  

 private:
  World& world_;
};

}  // namespace engine
