/*
 * Plays one keyframed clip at a time: Play picks it and sets its time, Update feeds scaled frame
 * time to Advance, and Apply samples the tracks and writes the transforms. A null `current_` means
 * nothing plays. Otherwise it points into `clips`, so that vector must stay unchanged while a clip
 * plays.
 */
#include "engine/scene/animation.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

void AnimationKey::Describe(Fields<AnimationKey>& f) {
  f.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
}
void AnimationTrack::Describe(Fields<AnimationTrack>& f) {
  f.Field("path", &AnimationTrack::path)
      .Field("property", &AnimationTrack::property)
      .Field("keys", &AnimationTrack::keys);
}
void AnimationClip::Describe(Fields<AnimationClip>& f) {
  f.Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("tracks", &AnimationClip::tracks);
}
void Animation::Describe(Fields<Animation>& f) {
  f.Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("speed", &Animation::speed);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

const std::string& Animation::playing() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

// An unknown name is logged and leaves the clip already playing, if there is one, untouched.
bool Animation::Play(const std::string& name, float normalizedTime) {
  const AnimationClip* c = GetClip(name);
  if (!c) {
    Log::Error("object \"{}\" has no animation \"{}\"", gameObject()->name, name);
    return false;
  }
  current_ = c;
  // Turns the fraction into seconds: 0.25 of a clip of length 2 starts at 0.5.
  time_ = Mathf::Clamp01(normalizedTime) * c->length;
  Apply();
  return true;
}

void Animation::Stop() { current_ = nullptr; }

void Animation::OnEnable() {
  if (!playAutomatically.empty()) Play(playAutomatically);
}

void Animation::Update() { Advance(Time::deltaTime() * speed); }

void Animation::Advance(float seconds) {
  if (!current_) return;
  time_ += seconds;
  if (time_ >= current_->length) {
    // A loop keeps its overshoot, so it does not drift: length 2 at time 2.3 goes on from 0.3. The
    // length test keeps zero out of fmod; such a clip ends like one that does not loop.
    if (current_->loop && current_->length > 0) {
      time_ = std::fmod(time_, current_->length);
    } else {
      time_ = current_->length;
      // Must come before `current_` is cleared, since Apply reads its tracks.
      Apply();
      current_ = nullptr;  // a finished clip keeps its last pose
      return;
    }
  }
  Apply();
}

// Times outside the keys hold the first or last value; no keys give a default Vector3.
static Vector3 Sample(const std::vector<AnimationKey>& keys, float t) {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      // `t` lies past the previous key here, or an earlier test would have returned. Keys at 1 and
      // 3 with `t` 1.5 give 0.25.
      float u = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return Vector3::Lerp(keys[i - 1].value, keys[i].value, u);
    }
  }
  return keys.back().value;
}

void Animation::Apply() {
  for (const AnimationTrack& track : current_->tracks) {
    Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
    // A path that finds no child skips its track only; the other tracks still play.
    if (!t) continue;
    Vector3 v = Sample(track.keys, time_);
    switch (track.property) {
      case AnimatedProperty::LocalPosition:
        t->localPosition = v;
        break;
      case AnimatedProperty::LocalEulerAngles:
        t->SetLocalEulerAngles(v);
        break;
      case AnimatedProperty::LocalScale:
        t->localScale = v;
        break;
    }
  }
}

}  // namespace engine
