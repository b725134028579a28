// Authored animation clips played on an object: keyframed local position, rotation (Euler),
// scale and active switches of the object and its children. `Animation` plays clips by name;
// `Animator` plays the same clips as named states.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;

struct AnimationKey {
  float time = 0;
  Vector3 value;
  static void Describe(Fields<AnimationKey>& f);
};

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimationTrack {
  std::string path;  // child path below the animated object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // in time order; values between keys are interpolated
  static void Describe(Fields<AnimationTrack>& f);
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  static void Describe(Fields<AnimationClip>& f);
};

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string playAutomatically;  // clip played when the object becomes active; "" for none
  float speed = 1;

  const AnimationClip* GetClip(const std::string& name) const;
  // Starts `name` from `normalizedTime` (0..1) and shows that pose at once; false when unknown.
  bool Play(const std::string& name, float normalizedTime = 0);
  void Stop();
  bool isPlaying() const { return current_ != nullptr; }
  const std::string& playing() const;
  // Advances the playing clip by `seconds` of game time and applies its pose.
  void Advance(float seconds);

  static void Describe(Fields<Animation>& f);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  const AnimationClip* current_ = nullptr;
  float time_ = 0;
};

// The same clips seen as states: Play(state) and the normalized time of the current state.
class Animator : public Animation {
 public:
  void Play(const std::string& state, int /*layer*/ = -1, float normalizedTime = 0) {
    Animation::Play(state, normalizedTime);
  }
  void Update(float seconds) { Advance(seconds); }
};

}  // namespace engine
