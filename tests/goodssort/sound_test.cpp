// The game's sounds as the engine's mixer has them: which sources have a live voice, and the music
// running on muted while music is off.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/combo_manager.h"

namespace gs_test {

// Plays the game's sounds through a headless engine and checks which audio sources hold a live
// voice afterwards. SetUp builds an AudioManager and a ComboManager in the harness world and runs
// one frame before the test body starts. The tests then raise hub events or call the manager
// directly, step frames, and compare Playing() with the expected sources. The music source is not
// part of Playing(), so tests look at am->bgm on its own.
class SoundTest : public ::testing::Test {
 protected:
  engine::Harness h;
  Audio::AudioManager* am = nullptr;
  UI::ComboManager* combo = nullptr;
  void SetUp() override {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    GoodsSort::RegisterGoodsSortTypes();
    auto* root = engine::GameObject::Create("GameRoot");
    am = root->AddComponent<Audio::AudioManager>();
    combo = engine::GameObject::Create("LevelRoot")->AddComponent<UI::ComboManager>();
    h.Frame();
  }
  engine::AudioSystem& mixer() { return h.world().System<engine::AudioSystem>(); }
  // The sources with a sound playing now.
  std::vector<engine::AudioSource*> Playing() {
    // Named sources come first and combo sources after them, so a comparison with an expected
    // vector depends on this order once two sources play together.
    std::vector<engine::AudioSource*> out;
    for (engine::AudioSource* s : {am->victory, am->fail, am->dragEnd, am->upgrade, am->clickButton})
      if (s->isPlaying()) out.push_back(s);
    for (engine::AudioSource* s : am->comboAudioSources)
      if (s->isPlaying()) out.push_back(s);
    return out;
  }
};

TEST_F(SoundTest, EverySourceHasItsOwnSynthesisedClip) {
  std::vector<engine::AudioSource*> all{am->bgm, am->victory, am->fail, am->dragEnd, am->upgrade, am->clickButton};
  all.insert(all.end(), am->comboAudioSources.begin(), am->comboAudioSources.end());
  ASSERT_EQ(am->comboAudioSources.size(), 5u);
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_TRUE(all[i]->clip) << all[i]->gameObject()->name;
    EXPECT_GT(all[i]->clip->length(), 0.05f) << all[i]->gameObject()->name;
    // Comparing each clip with the ones before it covers every pair once: 6 named sources plus 5
    // combo sources make 11 clips and 55 pairs.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i]->clip, all[j]->clip) << all[i]->gameObject()->name;
  }
  EXPECT_TRUE(am->bgm->loop);
}

TEST_F(SoundTest, ComboSoundFollowsTheComboCount) {
  struct Case {
    int comboAmount;
    // Counts 0 and 1 both expect index 0 and 2 expects index 2, so no case here expects index 1. A
    // count of 9 stays at 4, the last of the five sources.
    size_t sound;
  } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {9, 4}};
  for (const Case& c : cases) {
    // Without this stop, the sound of the previous case could still be in Playing() and hide a
    // wrong choice in this one.
    for (engine::AudioSource* s : am->comboAudioSources) s->Stop();
    combo->comboAmount = c.comboAmount;
    Utilities::UEventHandler::InvokeOnCombo();
    h.Frame();
    EXPECT_EQ(Playing(), std::vector<engine::AudioSource*>{am->comboAudioSources[c.sound]})
        << "combo " << c.comboAmount;
  }
}

TEST_F(SoundTest, EventsPlayTheirSoundsOnlyWhileSoundIsOn) {
  am->StartMusic();
  Utilities::UEventHandler::OnDragSuccess();
  h.Frame();
  EXPECT_EQ(Playing(), std::vector<engine::AudioSource*>{am->dragEnd});
  h.RunFor(2);
  EXPECT_TRUE(Playing().empty()) << "a short sound ends by itself";

  // With the switch off both routes are tried, hub events and direct PlaySound calls, and neither
  // may start a voice.
  am->canPlaySound = false;
  Utilities::UEventHandler::OnDragSuccess();
  Utilities::UEventHandler::InvokeOnCombo();
  Utilities::UEventHandler::OnLevelFinishedPanel();
  for (engine::AudioSource* s : {am->upgrade, am->fail}) am->PlaySound(s);
  h.Frame();
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(am->bgm->isPlaying()) << "the music does not follow the sound switch";
  EXPECT_FALSE(am->bgm->mute);

  // The same event is heard again now, which shows that the silence above came from the switch and
  // not from a missing subscription.
  am->canPlaySound = true;
  Utilities::UEventHandler::OnLevelFinishedPanel();
  h.Frame();
  EXPECT_EQ(Playing(), std::vector<engine::AudioSource*>{am->victory});
}

TEST_F(SoundTest, MusicOffKeepsItRunningMutedAndInStep) {
  am->StartMusic();
  h.RunFor(0.5);
  am->SetMusic(false);
  float before = am->bgm->time();
  h.RunFor(1.0);
  EXPECT_TRUE(am->bgm->isPlaying());
  EXPECT_TRUE(am->bgm->mute);
  EXPECT_NEAR(am->bgm->time(), before + 1.0f, 0.1f) << "muted, the music moves on";
  am->StartMusic();  // a level load while the music is off does not restart it
  EXPECT_NEAR(am->bgm->time(), before + 1.0f, 0.1f);
  am->SetMusic(true);
  h.Frame();
  EXPECT_FALSE(am->bgm->mute);
  // A single voice means that neither the second StartMusic nor the unmuting added another copy of
  // the music.
  EXPECT_EQ(mixer().voiceCount(), 1);
  am->StopMusic();
  h.Frame();
  EXPECT_FALSE(am->bgm->isPlaying());
}

TEST(SoundMusicOff, MusicStartedWhileOffStartsMuted) {
  engine::Harness h;
  GoodsSort::RegisterGoodsSortTypes();
  auto* am = engine::GameObject::Create("GameRoot")->AddComponent<Audio::AudioManager>();
  // Switched off before anything plays, the setting has to be remembered and applied when
  // StartMusic runs.
  am->SetMusic(false);
  am->StartMusic();
  h.Frame();
  EXPECT_TRUE(am->bgm->isPlaying());
  EXPECT_TRUE(am->bgm->mute);
}

}  // namespace gs_test
