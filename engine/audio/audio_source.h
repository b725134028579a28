// Plays sound clips at its object. Play() (re)starts `clip` from the beginning; Pause/UnPause keep
// the place; Stop() ends it; PlayOneShot adds an overlapping sound that plays out on its own.
// isPlaying() is true while the main clip plays (not paused); it turns false by itself once a
// clip that does not loop has played through. `time` is the place in the main clip in seconds.
// Changes to volume, mute, loop and pitch reach sounds already playing at the next frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/component.h"

namespace engine {

template <class T>
class Fields;
class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float volume = 1;
  float pitch = 1;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  bool isPlaying() const;
  float time() const;
  void SetTime(float seconds);

  static void Describe(Fields<AudioSource>& f);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  uint64_t voice_ = 0;  // the main clip's voice in the audio system; 0: none
};

}  // namespace engine
