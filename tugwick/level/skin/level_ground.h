// The floor a Tugwick level stands on: once a level has been built it is laid under the level's
// hooks, wide enough for their shadows, and the light's shadows fall on its top.
#pragma once

#include "engine/render/light.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/level/tugwick_level.h"

namespace Tugwick::Skin {

class LevelGround : public engine::Component {
 public:
  engine::Handle<engine::Light> sun;
  float margin = 3;     // between the lowest hook axis and the floor's top
  float spread = 1.6f;  // the floor's radius over the level's largest half-width
  float thickness = 1.5f;

  // Lays the floor under `level` (its hooks' boxes must be computed).
  void PlaceUnder(TugwickLevel& level);

  static void Describe(engine::Fields<LevelGround>& f) {
    f.Field("sun", &LevelGround::sun)
        .Field("margin", &LevelGround::margin)
        .Field("spread", &LevelGround::spread)
        .Field("thickness", &LevelGround::thickness);
  }

 protected:
  // Watches for a new level copy: the game controller builds one per attempt.
  void LateUpdate() override;

 private:
  engine::Handle<TugwickLevel> placedFor_;
};

}  // namespace Tugwick::Skin
