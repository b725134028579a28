// Runs the resumable routines of a world (see routine.h): starts them, resumes those whose wait
// is over once per frame, and stops them with their object.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class World;

struct RoutineState {
  Routine root;          // owns the outermost frame (and, through it, every child)
  Routine::Handle leaf;  // the innermost frame, the one to resume
  detail::WaitKind wait = detail::WaitKind::None;
  double until = 0;
  std::function<bool()> condition;
  int64_t waitFrame = 0;
  Component* owner = nullptr;
  GameObject* object = nullptr;
  World* world = nullptr;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& h);
  void StopAllOf(GameObject* object);
  void StopAllOf(Component* owner);
  // Step 6 of a frame.
  void ResumeDue();
  size_t liveCount() const;

 private:
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  World& world_;
  std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace engine
