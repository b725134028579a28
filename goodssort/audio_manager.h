// The game's music and sound effects, reacting to hub events. Sources are named clips; what has
// been played is recorded so headless runs can read it.
#pragma once

#include <string>
#include <vector>

#include "framework/mono_singleton.h"

namespace Audio {

class AudioManager : public Utilities::MonoSingleton<AudioManager> {
 public:
  bool canPlaySound = true;
  bool canPlayMusic = true;
  std::string bgm = "bgm", victory = "victory", fail = "fail", dragEnd = "dragEnd", upgrade = "upgrade",
              clickButton = "clickButton";
  std::vector<std::string> comboAudioSources{"combo0", "combo1", "combo2", "combo3", "combo4"};
  bool musicPlaying = false;
  bool musicMuted = false;
  std::vector<std::string> played;

  void PlaySound(const std::string& source);
  void StartMusic();
  void StopMusic();
  void MuteMusic() { musicMuted = !canPlayMusic; }
  void SetMusic(bool canPlay) {
    canPlayMusic = canPlay;
    MuteMusic();
  }
  void PlayComboSound();
  void PlaySelectedSound() { PlaySound(dragEnd); }
  void PlayVictorySound();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Audio
