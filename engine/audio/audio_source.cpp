/*
 * Drives the current world's audio system on behalf of one component. The main clip is followed by
 * its voice id, while one-shots are started and left to end by themselves. Each frame Update
 * pushes the component's settings to its voices, and disabling or destroying it ends them all.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace engine {

static AudioSystem& Audio() { return World::Current().System<engine::AudioSystem>(); }

// Ends the old main voice first, so a restart does not overlap itself; one-shots play on. Without
// a clip the source is left with no voice.
void AudioSource::Play() {
  if (voice_) Audio().StopVoice(voice_);
  voice_ = clip ? Audio().StartVoice(this, clip, 1, false) : 0;
}

void AudioSource::Stop() {
  if (voice_) Audio().StopVoice(voice_);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (voice_) Audio().SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_) Audio().SetVoicePaused(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (oneShot) Audio().StartVoice(this, std::move(oneShot), volumeScale, true);
}

bool AudioSource::isPlaying() const { return voice_ && Audio().IsVoicePlaying(voice_); }

float AudioSource::time() const { return voice_ ? static_cast<float>(Audio().VoiceSeconds(voice_)) : 0.0f; }

// A main clip that has played through still has its voice, so setting an earlier time makes it
// play again.
void AudioSource::SetTime(float seconds) {
  if (voice_) Audio().SetVoiceSeconds(voice_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  // One-shots leave voice_ at 0, so the voice count is checked too; the call is skipped only when
  // nothing could need it.
  if (voice_ || Audio().voiceCount()) Audio().ApplySourceSettings(*this);
}

void AudioSource::OnDisable() {
  Audio().StopVoicesOf(this);
  voice_ = 0;
}

void AudioSource::OnDestroy() {
  Audio().StopVoicesOf(this);
  voice_ = 0;
}

void AudioSource::Describe(Fields<AudioSource>& f) {
  f.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch);
  f.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
