// The "Showcase" scene's behaviour: turns a few meshes, flies a trailed ball in a circle, plays the
// theme, and makes its button (a 3D key, and the screen button once widgets are drawn) play a
// sound, burst particles and change its label.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/render.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class ShowcaseDemo : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Transform>> spinners;
  engine::Handle<engine::Transform> orbiter;
  engine::Handle<engine::MeshRenderer> buttonKey;
  engine::Handle<engine::TextMesh> buttonLabel;
  engine::Handle<engine::Text> screenLabel;  // the screen button's label
  engine::Handle<engine::AudioSource> sounds;
  engine::Handle<engine::ParticleSystem> burst;
  std::shared_ptr<engine::AudioClip> clickClip;
  std::string clickedText = "已播放 ✅ ×{}";
  float spinSpeed = 45;
  int clicks = 0;

  // Plays the sound, bursts and relabels the button.
  void ClickButton();

  static void Describe(engine::Fields<ShowcaseDemo>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 keyScale_ = engine::Vector3::one();  // the key's scale at rest
};

void RegisterShowcaseTypes();
