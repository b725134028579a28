/*
 * Builds the sound players once and plays them in answer to button clicks, hub events and the
 * music switch. Awake makes the child sources, and OnEnable ties the combo, drag and victory
 * methods to the hub until OnDisable unties them. Effects go through PlaySound, which obeys
 * canPlaySound. Music ignores that flag: StartMusic and SetMusic apply canPlayMusic through the
 * source's mute flag.
 */
#include "goodssort/level/audio_manager.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/combo_manager.h"

namespace Audio {

using Utilities::UEventHandler;

// A clip that fails to load is only logged; the source is still returned, with no clip on it.
engine::AudioSource* AudioManager::MakeSource(const char* name, const char* clipPath) {
  auto* source = engine::GameObject::Create(name, transform())->AddComponent<engine::AudioSource>();
  source->clip = engine::World::Current().resources().Load<engine::AudioClip>(clipPath);
  if (!source->clip) engine::Log::Warning("Goods Sort sound missing: {}", clipPath);
  return source;
}

void AudioManager::Awake() {
  // A second manager stops here, before it makes sources; its source pointers stay null, which
  // PlaySound and StartMusic test for.
  if (!ClaimSingleton()) return;
  engine::DontDestroyOnLoad(gameObject());
  bgm = MakeSource("bgm", "Sounds/GoodsSort_bgm");
  bgm->loop = true;
  victory = MakeSource("victory", "Sounds/Victory");
  fail = MakeSource("fail", "Sounds/Fail");
  dragEnd = MakeSource("dragEnd", "Sounds/DragEnd");
  upgrade = MakeSource("upgrade", "Sounds/Upgrade");
  clickButton = MakeSource("clickButton", "Sounds/ClickButton");
  for (int i = 1; i <= 5; ++i) {
    // Object names count from 0 and clips from 1, so entry 0 is the child "combo0" playing
    // "Sounds/Combo_1".
    std::string name = "combo" + std::to_string(i - 1), clip = "Sounds/Combo_" + std::to_string(i);
    comboAudioSources.push_back(MakeSource(name.c_str(), clip.c_str()));
  }
}

void AudioManager::HearClicksIn(const engine::Object* sceneObject) {
  engine::World::Current().System<engine::UISystem>().SetClickSound(sceneObject, [] {
    // The manager is looked up at each click, not captured, so the callback holds no pointer that
    // could outlive it.
    if (AudioManager* audio = Instance()) audio->PlayClickSound();
  });
}

void AudioManager::OnEnable() {
  UEventHandler::OnCombo().Add(this, &AudioManager::PlayComboSound);
  UEventHandler::DragSuccess().Add(this, &AudioManager::PlaySelectedSound);
  UEventHandler::LevelFinishedPanel().Add(this, &AudioManager::PlayVictorySound);
}

void AudioManager::OnDisable() {
  UEventHandler::OnCombo().Remove(this, &AudioManager::PlayComboSound);
  UEventHandler::DragSuccess().Remove(this, &AudioManager::PlaySelectedSound);
  UEventHandler::LevelFinishedPanel().Remove(this, &AudioManager::PlayVictorySound);
}

void AudioManager::PlaySound(engine::AudioSource* source) {
  if (canPlaySound && source) source->Play();
}

void AudioManager::PlayMusic(engine::AudioSource* source) {
  if (source) source->Play();
}

void AudioManager::StartMusic() {
  // Mute is set before playing, so music that is switched off starts silently.
  MuteMusic();
  if (bgm && !bgm->isPlaying()) PlayMusic(bgm);
}

void AudioManager::StopMusic() {
  if (bgm) bgm->Stop();
}

void AudioManager::MuteMusic() {
  if (bgm) bgm->mute = !canPlayMusic;
}

void AudioManager::SetMusic(bool canPlay) {
  canPlayMusic = canPlay;
  MuteMusic();
}

void AudioManager::PlayVictorySound() {
  engine::Log::Info("播放胜利音效");
  PlaySound(victory);
}

void AudioManager::PlayComboSound() {
  if (comboAudioSources.empty()) return;
  auto* combo = UI::ComboManager::Instance();
  int n = combo ? combo->comboAmount : 0;
  int last = static_cast<int>(comboAudioSources.size()) - 1;
  // With the five sources from Awake, counts 0 and 1 play entry 0, 2 plays entry 2, and 4 or more
  // stay on entry 4.
  int i = n <= 1 ? 0 : std::min(n, last);
  PlaySound(comboAudioSources[static_cast<size_t>(i)]);
}

}  // namespace Audio
