// Confetti over the screens: small coloured pieces burst from the centre of their rectangle, tumble
// and fall, and fade out. The pieces are images made under this object when it wakes; the
// simulation runs in Update on real time, so a paused game still celebrates.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"

namespace Tugwick::UI {

class Confetti : public engine::Component {
 public:
  int pieceCount = 60;
  float speed = 900;      // canvas units per second at the burst
  float gravity = 1400;   // canvas units per second squared
  float lifetime = 1.8f;  // seconds
  std::vector<engine::Color> colors;

  void Play();
  bool IsPlaying() const { return age_ < lifetime; }

  static void Describe(engine::Fields<Confetti>& f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Piece {
    engine::Handle<engine::Image> image;
    engine::Vector2 velocity;
    float spin = 0;
  };
  std::vector<Piece> pieces_;
  float age_ = 1e9f;
};

}  // namespace Tugwick::UI
