/*
 * Turns queued input events into the state that game code reads during one frame. Queue may be
 * called from other threads; BeginFrame takes the waiting list and passes its events in order to
 * Apply, which sets edges, held flags, mouse position and touches. Edges last until the next
 * BeginFrame, while held flags stay until the release arrives. The static Input and Screen calls
 * look up the current world on each call and forward to it.
 */
#include "engine/scene/input.h"

#include <algorithm>

#include "engine/scene/backend.h"
#include "engine/scene/world.h"

namespace engine {

void InputState::Queue(const InputEvent& e) {
  std::lock_guard lock(mutex_);
  queued_.push_back(e);
}

void InputState::BeginFrame() {
  down_ = {};
  up_ = {};
  keyDown_ = {};
  keyUp_ = {};
  wheel_ = {};
  // Taken before the events are applied, so mouseDelta spans all mouse movement of this frame.
  lastMouse_ = mouse_;
  // Ended touches leave; the rest read as stationary until an event moves them.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<InputEvent> events;
  {
    // The lock covers just the swap. Apply calls keyTaker, which could call Queue, and this mutex
    // is not recursive; an event queued then waits for the next frame.
    std::lock_guard lock(mutex_);
    events.swap(queued_);
  }
  for (const InputEvent& e : events) Apply(e);
}

void InputState::Apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::MouseDown:
      mouse_ = e.position;
      if (valid(e.button)) {
        // A press and release within one frame leave down_ and up_ both true and held_ false.
        down_[e.button] = true;
        held_[e.button] = true;
      }
      break;
    case K::MouseUp:
      mouse_ = e.position;
      if (valid(e.button)) {
        up_[e.button] = true;
        held_[e.button] = false;
      }
      break;
    case K::MouseMove:
      mouse_ = e.position;
      break;
    case K::Wheel:
      wheel_ += e.wheel;
      break;
    case K::KeyDown:
      if (keyTaker && keyTaker(e.key)) break;  // the view above the game has it
      // A repeated press of a key already held gives no second down edge.
      if (!keyHeld_[idx(e.key)]) keyDown_[idx(e.key)] = true;
      keyHeld_[idx(e.key)] = true;
      break;
    case K::KeyUp:
      if (!keyHeld_[idx(e.key)]) break;  // its press was taken, or it was never seen
      keyUp_[idx(e.key)] = true;
      keyHeld_[idx(e.key)] = false;
      break;
    case K::TouchDown:
      touches_.push_back({e.button, e.position, {}, TouchPhase::Began});
      break;
    case K::TouchMove:
    case K::TouchUp:
      for (Touch& t : touches_) {
        if (t.fingerId != e.button) continue;
        // Moves add up over the frame: x going 10, 14, 20 gives 4 + 6 = 10. Must come before
        // position is overwritten.
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        // A touch that began this frame stays Began even if it also moved, so its start is not
        // lost.
        if (e.kind == K::TouchUp)
          t.phase = TouchPhase::Ended;
        else if (t.phase != TouchPhase::Began)
          t.phase = TouchPhase::Moved;
      }
      break;
  }
}

bool InputState::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) ||
         std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

static InputState& In() { return World::Current().input(); }
bool Input::GetMouseButtonDown(int b) { return In().GetMouseButtonDown(b); }
bool Input::GetMouseButton(int b) { return In().GetMouseButton(b); }
bool Input::GetMouseButtonUp(int b) { return In().GetMouseButtonUp(b); }
Vector2 Input::mousePosition() { return In().mousePosition(); }
Vector2 Input::mouseScrollDelta() { return In().mouseScrollDelta(); }
int Input::touchCount() { return In().touchCount(); }
// Returns a copy. An index outside 0 to touchCount() - 1 throws from at(); a negative one becomes
// a huge size_t and throws too.
Touch Input::GetTouch(int i) { return In().GetTouch(i); }
bool Input::GetKey(KeyCode k) { return In().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return In().GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return In().GetKeyUp(k); }
bool Input::touchSupported() { return World::Current().backend().TouchSupported(); }

int Screen::width() { return World::Current().backend().ScreenWidth(); }
int Screen::height() { return World::Current().backend().ScreenHeight(); }

}  // namespace engine
