// Sound players: the ring of short-sound players, the theme player and the two switches.
#include "framework/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/backend/headless/harness.h"
#include "engine/scene/game_object.h"

using GameExtension::AudioManager;

namespace {

// Drives AudioManager in a headless harness with clips of known length and reads its public fields
// back. The subclass answers the two permission queries from plain bools, so a test can refuse
// music or sound by flipping one. Short sounds share the ring in sounds, whose scan begins at
// lastPlayIndex, while the theme has a player of its own. Players stay busy until h.RunFor moves
// time past the end of their clip, so calls made without it all overlap.
class SwitchedAudio : public AudioManager {
 public:
  bool music = true, sound = true;
  bool CanPlayMusic() override { return music; }
  bool CanPlaySound() override { return sound; }
};

// A thousand samples stand for one second, so Clip(0.5f) holds 500 zero samples and has ended
// after the one second that the ring tests run.
std::shared_ptr<engine::AudioClip> Clip(float seconds) {
  return engine::AudioClip::Create(std::vector<float>(static_cast<size_t>(seconds * 1000)), 1, 1000);
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = engine::GameObject::Create("Audio");
    go->SetActive(false);  // so the count is set before it wakes
    audio = go->AddComponent<SwitchedAudio>();
    audio->initSoundCount = 4;
    go->SetActive(true);
  }
  int PlayingInRing() const {
    int n = 0;
    for (auto* s : audio->sounds) n += s->isPlaying();
    return n;
  }
  engine::Harness h;
  SwitchedAudio* audio = nullptr;
  std::shared_ptr<engine::AudioClip> pop = Clip(0.5f), theme = Clip(10), other = Clip(10);
};

TEST_F(AudioManagerTest, WakingMakesTheRingAndALoopingThemePlayer) {
  ASSERT_EQ(audio->sounds.size(), 4u);
  for (auto* s : audio->sounds) {
    EXPECT_EQ(s->gameObject()->name, "Sound");
    EXPECT_EQ(s->transform()->parent(), audio->transform());
  }
  ASSERT_NE(audio->theme, nullptr);
  EXPECT_EQ(audio->theme->gameObject()->name, "Theme");
  EXPECT_TRUE(audio->theme->loop);
  EXPECT_EQ(audio->transform()->childCount(), 5);
}

TEST_F(AudioManagerTest, SoundsBeyondABusyRingGrowIt) {
  // No time passes in the loop: four calls fill players 0 to 3, and the fifth finds them all busy
  // and adds one at index 4.
  for (int i = 0; i < 5; ++i) audio->PlaySound(pop);
  EXPECT_EQ(audio->sounds.size(), 5u);
  EXPECT_EQ(PlayingInRing(), 5);
  EXPECT_EQ(audio->lastPlayIndex, 3);  // the grown player does not move it
  h.RunFor(1.0);
  EXPECT_EQ(PlayingInRing(), 0);
  EXPECT_EQ(audio->sounds.size(), 5u);  // the ring keeps its size
}

TEST_F(AudioManagerTest, IdleRingStartsTheScanAtTheLastPlayerUsed) {
  for (int i = 0; i < 3; ++i) audio->PlaySound(pop);
  h.RunFor(1.0);
  ASSERT_EQ(audio->lastPlayIndex, 2);
  // All players are idle, and the scan begins at index 2 itself rather than the one after it, so
  // player 2 is used again.
  audio->PlaySound(pop);
  EXPECT_TRUE(audio->sounds[2]->isPlaying());
  EXPECT_EQ(PlayingInRing(), 1);
}

TEST_F(AudioManagerTest, SwitchedOffRequestsAreDropped) {
  audio->music = false;
  audio->sound = false;
  audio->PlayTheme(theme);
  audio->PlaySound(pop);
  EXPECT_FALSE(audio->theme->isPlaying());
  EXPECT_EQ(audio->theme->clip, nullptr);
  EXPECT_EQ(PlayingInRing(), 0);
  // One theme is accepted first, so that the refusal after it has a clip to leave in place.
  audio->music = true;
  audio->PlayTheme(theme);
  audio->music = false;
  audio->PlayTheme(other);  // also a new clip is refused
  EXPECT_EQ(audio->theme->clip, theme);
}

TEST_F(AudioManagerTest, ThemeAlreadyPlayingIsNotRestartedButAPausedOneIs) {
  audio->PlayTheme(theme);
  h.RunFor(0.5);
  audio->PlayTheme(theme);
  // About 0.5 seconds have played; a restart would have put the time back to zero.
  EXPECT_GE(audio->theme->time(), 0.4f);
  audio->PauseTheme();
  // A paused theme does not count as playing, so the same clip starts again from its beginning.
  audio->PlayTheme(theme);
  EXPECT_TRUE(audio->theme->isPlaying());
  EXPECT_LT(audio->theme->time(), 0.1f);
  audio->PlayTheme(other);
  EXPECT_EQ(audio->theme->clip, other);
  audio->StopTheme();
  EXPECT_FALSE(audio->theme->isPlaying());
}

TEST_F(AudioManagerTest, VolumesReachThePlayersAndTheirListeners) {
  std::vector<float> heard;
  audio->onSoundVolumeChange = [&](float v) { heard.push_back(v); };
  // The sign tells the two listeners apart in one list: 0.5 came from the sound volume, -0.25 from
  // the theme volume.
  audio->onThemeVolumeChange = [&](float v) { heard.push_back(-v); };
  audio->SetSoundVolume(0.5f);
  audio->SetThemeVolume(0.25f);
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio->ThemeVolume(), 0.25f);
  for (auto* s : audio->sounds) EXPECT_FLOAT_EQ(s->volume, 0.5f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, -0.25f}));
  for (int i = 0; i < 5; ++i) audio->PlaySound(pop);
  EXPECT_FLOAT_EQ(audio->sounds[4]->volume, 1.0f);  // grown later: the player's default
}

}  // namespace
