// Input state of one frame, built in step 4 of the frame from the events a backend (or a test)
// queued since the last frame. Screen points are in pixels, origin bottom-left, y up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift,
  LeftControl,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Kind { MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
  Kind kind;
  int button = 0;    // mouse button, or finger id for touches
  Vector2 position;  // screen point
  Vector2 wheel;     // wheel steps (y > 0: away from the user)
  KeyCode key = KeyCode::None;
};

class InputState {
 public:
  // Thread-safe; applied at the next frame's input step.
  void Queue(const InputEvent& e);
  // Step 4: clears the edges of the last frame and applies the queued events in order.
  void BeginFrame();

  bool GetMouseButtonDown(int b) const { return valid(b) && down_[b]; }
  bool GetMouseButton(int b) const { return valid(b) && held_[b]; }
  bool GetMouseButtonUp(int b) const { return valid(b) && up_[b]; }
  Vector2 mousePosition() const { return mouse_; }
  Vector2 mouseDelta() const { return mouse_ - lastMouse_; }
  Vector2 mouseScrollDelta() const { return wheel_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode k) const { return keyHeld_[idx(k)]; }
  bool GetKeyDown(KeyCode k) const { return keyDown_[idx(k)]; }
  bool GetKeyUp(KeyCode k) const { return keyUp_[idx(k)]; }
  bool anyKeyDown() const;

  // A view drawn over the game that owns the keys while it is up (a host's ad or dialog): a key
  // press it takes (true) is its own and reaches the game neither as down nor as held. Called in
  // the input step, on the main thread.
  std::function<bool(KeyCode)> keyTaker;

 private:
  static bool valid(int b) { return b >= 0 && b < 3; }
  static size_t idx(KeyCode k) { return static_cast<size_t>(k); }
  void Apply(const InputEvent& e);

  std::mutex mutex_;
  std::vector<InputEvent> queued_;
  std::array<bool, 3> down_{}, held_{}, up_{};
  Vector2 mouse_, lastMouse_, wheel_;
  std::vector<Touch> touches_;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown_{}, keyHeld_{}, keyUp_{};
};

// Static reads of the current world's input.
struct Input {
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonUp(int b);
  static Vector2 mousePosition();
  static Vector2 mouseScrollDelta();
  static int touchCount();
  static Touch GetTouch(int i);
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool touchSupported();
};

// The screen (window) size in pixels, from the backend.
struct Screen {
  static int width();
  static int height();
};

}  // namespace engine
